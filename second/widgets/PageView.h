// Pagers: scroll views that glide to a page after a drag, in place of the platform's own glide and spring.
//
// PageView moves one page at most per drag and tells when it rests. PageViewH lays its pages out around the content's
// centre and shows them in a few cells (three, usually), which rotate as it pages; with looping on, it goes on past
// either end, and the page numbers 0 and count + 1 are reported as they are.
#pragma once

#include "platform/script/LuaReference.h"
#include "platform/ui/controls/ScrollViewBase.h"
#include "second/Platform.h"
#include "second/shell/ViewWidgets.h"

class PageView final : public Orvid::UI::ScrollViewBase, public Zelkin::LuaPageView {
public:
    using Function = Varnu::LuaFunction;

    static void Describe(Orvid::Class<PageView>& type);

    void SetEndScrollFunc(Function f) override { mEndFunc = std::move(f); }

    void OnBeginDrag(Orvid::UI::PointerEventData& eventData) override;
    void OnEndDrag(Orvid::UI::PointerEventData& eventData) override;
    void LateUpdate() override;

    bool bHorizontal = true;
    float frameDelta = 10;  // Content units a frame while gliding.
    int nPageCount = 1;
    int nPageIndex = 1;
    float targetPosT = 0;
    bool bEndDrag = false;
    Function mEndFunc;

private:
    void Awake() override;
    void OnDestroy() override;
};

class PageViewH final : public Orvid::UI::ScrollViewBase {
public:
    using Function = Varnu::LuaFunction;

    static void Describe(Orvid::Class<PageViewH>& type);

    void InitData();
    // Lays out the pages without a glide, and tells (page, cell names).
    void Refresh(int pageIndex, int pageCount);
    // Glides one page towards the page, then lays that one out at once.
    void ScrollToPage(int pageIdx);
    void SetPageChangeFunc(Function f) { mPageChangeFunc = std::move(f); }
    // The cells' names in order, each followed by ",".
    std::string CellNames() const;

    void OnBeginDrag(Orvid::UI::PointerEventData& eventData) override;
    void OnEndDrag(Orvid::UI::PointerEventData& eventData) override;
    void LateUpdate() override;

    float frameLenBack = 0.5f;  // A frame's glide back to the same page.
    float frameLenGoon = 1;     // A frame's glide on to another page.
    bool bLoop = true;
    float goonPer = 0.5f;  // The share of a page that a drag must cover to change page.
    Function mPageChangeFunc;
    std::vector<Orvid::Handle<Orvid::Transform>> tCell;
    int mPageIndex = 1, mPageNextI = 1, mPageJumpI = 0, mPageCount = 1;
    float sPosX = 0;
    float mMoveLen = 0;  // Still to glide.
    float mWidth = -1, mHeight = -1;
    bool bGoOn = false;
    bool bStop = true;
    bool bDragging = false;

private:
    // The content's x that centres the page.
    float CentreOf(int page) const;
    float ContentX() const;
    void MoveContent(float distance);
    Orvid::Transform& Cell(size_t k) const;
    void RotateCells();
    // Tells of a page; a Refresh from inside the callback lays out without telling again.
    template <class... A>
    void TellPage(const A&... more);
    void OnDestroy() override;

    bool telling = false;
};
