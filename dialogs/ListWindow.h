#pragma once
// The list window shared by the material and mixture lists: a list box holding one
// entry per object of an owning list, and Add, Edit, Remove, Up, Down and OK.
// The two windows differ only in their objects, their Edit and the picker role.
#include <cstddef>
#include <string>
#include <vector>

#include "model/GraphContext.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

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

    // Refills the list box; the window's own showing may do more.
    virtual void FormShow(TObject* Sender);
    virtual void AddButtonClick(TObject* Sender) = 0;
    virtual void EditButtonClick(TObject* Sender) = 0;
    // Deletes the selected object (when the window allows it), then refills and repaints.
    void RemoveButtonClick(TObject* Sender);
    // Move the selected object one place up or down in the owning list.
    void UpButtonClick(TObject* Sender);
    void DownButtonClick(TObject* Sender);
    // Closes the window; the picker takes the choice first.
    virtual void OKButtonClick(TObject* Sender);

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
    // Whether Remove may delete element i; a window that refuses tells the user why.
    virtual bool MayDelete(std::size_t /*i*/) { return true; }

    void ShowManagerButtons(bool shown);
    // The selected index when its entry still stands for the element at that index
    // of the owning list; -1 otherwise (none selected, or the entries are stale).
    int SelectedIndex() const;
    void Select(int i);
    // Selects i, or the last entry when i lies beyond the end (none when empty).
    void SelectOrLast(int i);

private:
    std::vector<void*> entries_;  // the object of each entry at the last refill
};

// A list window over one of the context's lists (materials or mixtures).
template <class T>
class TListWindowOf : public TListWindow {
public:
    using ObjectList = std::vector<T*>;

    TListWindowOf(TComponent* owner, ObjectList* GraphContext::*list, const std::string& caption, int left,
                  int top);

protected:
    // The owning list; null until the main window shares its context.
    ObjectList* List() const;
    T* At(std::size_t i) const;

    std::size_t ObjectCount() const override;
    void* ObjectAt(std::size_t i) const override;
    std::string ObjectText(std::size_t i) const override;
    void SwapObjects(std::size_t i) override;
    void DeleteObject(std::size_t i) override;
    // The object has left the owning list and is about to be destroyed.
    virtual void Forget(T* object);

private:
    ObjectList* GraphContext::*list_ = nullptr;
};

// Defined for these two in ListWindow.cpp.
extern template class TListWindowOf<vorn::Material>;
extern template class TListWindowOf<vorn::Mixture>;
