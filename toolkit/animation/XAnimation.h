// CXAnimation: a frame that shows its frame images one after another as
// its second background, one per tick of the animation manager. Nothing in
// the program fills the images or adds the frame to the manager.
#pragma once
#include <string>
#include <vector>

#include "animation/AnimateMgr.h"
#include "frame/XFrame.h"

class CXDraw;

class CXAnimation : public CXFrame, public IAnimateObject {
public:
    // {2341F8C8-A1C7-4B63-9D1E-645CA32A2852}
    static constexpr GUID ClassId = {
        0x2341F8C8, 0xA1C7, 0x4B63, {0x9D, 0x1E, 0x64, 0x5C, 0xA3, 0x2A, 0x28, 0x52}};

    CXAnimation() = default;
    // Leaves the animation manager, creating it when it does not exist yet.
    ~CXAnimation() override;

    QL_ELEMENT_QUERY(CXAnimation, CXFrame)
    // "ImageCount" and "AnimationImage" each empty the frame images.
    HRESULT SetAttribute(const XAttributeMap* attributes) override;

    int OnAnimateFrame() override;
    int OnAnimateReserved() override { return 0; }
    int OnAnimateDetached() override { return 0; }

    // Holds a reference on the image.
    void AppendFrameImage(CXDraw* image);
    size_t GetFrameImageCount() const { return m_images.size(); }
    int GetImageCount() const { return m_imageCount; }
    int GetCurrentIndex() const { return m_index; }
    const std::wstring& GetAnimationImage() const { return m_imagePath; }

private:
    void ClearFrameImages();

    std::vector<CXDraw*> m_images;
    int m_imageCount = 0;
    int m_index = 0;
    std::wstring m_imagePath;
};
