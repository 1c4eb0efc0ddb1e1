// The fixture of the recycling list's tests: a list of 300 by 300 in the middle of the screen, with items 50 long.
#pragma once

#include "tests/support/PointerTest.h"
#include "ui/scroll/QvUIScrollRect.h"

namespace Testing {

class RecyclingListTest : public PointerTest {
protected:
    // A grid has three items to a line.
    enum Kind { Column, Row, GridDown, GridAcross };
    static constexpr Kind AllKinds[] = {Column, Row, GridDown, GridAcross};

    // Scripts get `list`, `content`, the enumerations `RefreshTo` and `ScrollTo`, and these:
    //   take()        the notes since its last call: "+7" for an entry drawn, "-7" for one given back
    //   refresh(mode[, entry])  with the mode by its name
    //   window()      head and tail, as in "2..9"
    //   start(entry)  how far its item begins after the viewport's leading edge
    //   shown[item]   the entry that an item was last drawn for
    void LoadList(Kind kind, int count) {
        static constexpr const char* Groups[] = {
            R"("Orvid.UI.VerticalLayoutGroup", "childControlWidth": true, "childControlHeight": true)",
            R"("Orvid.UI.HorizontalLayoutGroup", "childControlWidth": true, "childControlHeight": true)",
            R"("Orvid.UI.GridLayoutGroup", "cellSize": [100, 50], "constraint": "FixedColumnCount", "constraintCount": 3)",
            R"("Orvid.UI.GridLayoutGroup", "cellSize": [50, 100], "constraint": "FixedRowCount", "constraintCount": 3)"};
        const bool isAcross = kind == Row || kind == GridAcross;
        onward = isAcross ? Orvid::Vector2(-1, 0) : Orvid::Vector2(0, 1);
        SetUp();
        Orvid::SceneObject& object = Show(fmt::format(R"({{ "name": "List", "components": [
            {{ "type": "Orvid.UI.Rect", "sizeDelta": [300, 300] }}, {{ "type": "Orvid.UI.Image" }},
            {{ "type": "Morvane.QvUIScrollRect", "enableLoadAnimation": false, "dataTotalCount": {} }} ],
          "children": [
            {{ "name": "ItemRoot", "components": [
                {{ "type": "Orvid.UI.Rect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1] }},
                {{ "type": {} }} ] }},
            {{ "name": "ItemTemplate", "components": [ {{ "type": "Orvid.UI.Rect" }}, {{ "type": "Orvid.UI.Image" }},
                {{ "type": "Orvid.UI.LayoutElement", "preferredWidth": {}, "preferredHeight": {} }} ] }} ] }})",
                                                      count, Groups[kind], isAcross ? 50 : 300, isAcross ? 300 : 50));
        list = object.GetComponent<Morvane::QvUIScrollRect>();
        RunLua(R"(
            list = Orvid.SceneObject.Find("List"):GetComponent(Morvane.QvUIScrollRect)
            content, RefreshTo, ScrollTo = list.content, Morvane.QvUIScrollRect.RefreshTo, Morvane.QvUIScrollRect.ScrollTo
            local notes = {}
            function note(text) notes[#notes + 1] = text end
            function take()
                local text = table.concat(notes, " ")
                notes = {}
                return text
            end
            function window() return list.dataPosHead .. ".." .. list.dataPosTail end
            function start(entry)
                local item = list:GetItemByPos(entry)
                local centre = content.anchoredPosition + item.anchoredPosition
                return (list.IsHorizontal and centre.x or -centre.y) - 25
            end
            function refresh(mode, entry) list:DoRefreshToTarget(RefreshTo[mode], entry or 0, ScrollTo.None) end
            shown = {}
            function draw(item, entry)
                shown[item] = entry
                if item.name ~= "HideTemplate" then note("+" .. entry) end
            end
            list.onItemDraw = draw
            list.onItemReturn = function(_, entry) note("-" .. entry) end
        )");
    }

    void ShowList(Kind kind, int count) {
        LoadList(kind, count);
        RunLua("refresh('Solid') take()");
        Frames();
    }

    // Towards the tail, and without a glide afterwards.
    void Pull(float distance) {
        Grab();
        PullTo(distance);
        if (list) list->m_Velocity = {};
        Release();
    }
    // A move beyond the drawn lines is held back by the rubber band. The small ones at the end make up for that.
    void PullTo(float distance) {
        MoveTo(Centre + onward * (distance - 1), 20);
        MoveTo(Centre + onward * distance, 4);
    }
    // Begins a drag that ends with the pointer in the middle and the content where it was.
    void Grab() {
        Press(Centre + onward * 20);
        MoveTo(Centre);
    }

    void Settle() {
        for (int left = 2000; left > 0 && (list->scrolling || list->m_Velocity != Orvid::Vector2()); --left) Frames();
    }

    int CopyCount() const { return list->m_Content->ChildCount() + list->csItemPool->GetTransform().ChildCount(); }

    // The content's children are the window's entries, and every other copy lies in the pool.
    void ExpectWholeWindow() const {
        std::vector<std::string> names, entries;
        for (const auto& item : list->m_Content->Owner().Children()) {
            names.push_back(item->ActiveSelf() ? item->Name() : "inactive");
        }
        for (int entry = list->DataPosHead(); entry < list->DataPosTail(); ++entry) {
            entries.push_back(fmt::format("item{{{}}}", entry));
        }
        EXPECT_EQ(names, entries);
        EXPECT_EQ(list->csItemPool->objectOutCount, std::ssize(names));
        EXPECT_EQ(std::ssize(list->csItemPool->objectStack), list->csItemPool->GetTransform().ChildCount());
    }

    Orvid::Handle<Morvane::QvUIScrollRect> list;
    // The way that the pointer goes to bring later entries into view.
    Orvid::Vector2 onward;
};

}  // namespace Testing
