// What a tile's rename asks of the page it lies on: the page's one rename
// editor, which the tile takes while the rename runs.
#pragma once

class CXLayerEdit;

class ITileEditorHost {
public:
    // The page's editor, made when there is none; no added reference.
    virtual CXLayerEdit* GetEditor() = 0;
    virtual ~ITileEditorHost() {}
};
