/*
 * Shows a list of referenced images in turn, moving one image on with each OnAnimateFrame call.
 */
#include "animation/XAnimation.h"

#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"

CXAnimation::~CXAnimation() {
    CAnimateMgr::GetInstance()->RemoveAnimateObject(this);
    ClearFrameImages();
}

void CXAnimation::ClearFrameImages() {
    // Swapped out first, so the member is already empty while the images are released.
    std::vector<CXDraw*> images;
    images.swap(m_images);
    for (CXDraw* image : images) DrawableRelease(image);
}

void CXAnimation::AppendFrameImage(CXDraw* image) {
    if (!image) return;
    DrawableAddRef(image);
    m_images.push_back(image);
}

HRESULT CXAnimation::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    int count = 0;
    if (attributes->GetInt("ImageCount", &count)) {
        m_imageCount = count;
        ClearFrameImages();
    }
    std::wstring path;
    if (attributes->GetText("AnimationImage", &path)) {
        m_imagePath = path;
        ClearFrameImages();
    }
    return CXFrame::SetAttribute(attributes);
}

int CXAnimation::OnAnimateFrame() {
    if (m_imageCount == 0 || m_images.empty()) return 0;
    // Catches a count larger than the list: with a count of 5 and 3 images, index 3 goes back to
    // 0. A smaller count wraps below instead.
    if (m_index < 0 || m_index >= static_cast<int>(m_images.size())) m_index = 0;
    SetBackground2(m_images[m_index]);
    ++m_index;
    if (m_index >= m_imageCount) m_index = 0;
    return 0;
}
