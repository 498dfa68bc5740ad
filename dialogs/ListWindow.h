#pragma once
// The list window shared by the material and mixture lists: a list box holding one
// entry per object of an owning list, and Add, Edit, Remove, Up, Down and OK.
// The two windows differ only in their objects, their Edit and the picker role.
#include <cstddef>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

struct GraphContext;

class TListWindow : public TForm {
public:
    TListWindow(TComponent* owner, const std::string& caption, int left, int top);
    ~TListWindow() override;

    TListBox* ListBox = nullptr;
    TBitBtn* AddButton = nullptr;
    TBitBtn* EditButton = nullptr;
    TBitBtn* RemoveButton = nullptr;  // the Escape key clicks it while shown
    TSpeedButton* UpButton = nullptr;
    TSpeedButton* DownButton = nullptr;
    TBitBtn* OKButton = nullptr;      // the Enter key clicks it

    // Refills the list box from the owning list; no entry is selected afterwards.
    void RefreshList();

    // An object is about to be deleted: its entry no longer stands for anything.
    void ForgetEntry(const void* object);

    GraphContext* context = nullptr;

protected:
    // The owning list, seen as plain pointers (identity only).
    virtual std::size_t ObjectCount() const = 0;
    virtual void* ObjectAt(std::size_t i) const = 0;
    virtual std::string ObjectText(std::size_t i) const = 0;
    // Exchanges the elements i and i + 1 of the owning list.
    virtual void SwapObjects(std::size_t i) = 0;
    // Takes element i out of the owning list and destroys it.
    virtual void DeleteObject(std::size_t i) = 0;

    void ShowManagerButtons(bool shown);
    // The selected index when its entry still stands for the element at that index
    // of the owning list; -1 otherwise (none selected, or the entries are stale).
    int SelectedIndex() const;
    void Select(int i);
    // Selects i, or the last entry when i lies beyond the end (none when empty).
    void SelectOrLast(int i);
    // Remove, Up and Down on the selected entry; each refills and repaints.
    void MoveSelectedUp();
    void MoveSelectedDown();

private:
    std::vector<void*> entries_;  // the object of each entry at the last refill
};
