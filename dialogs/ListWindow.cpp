/*
 * Builds the tool window that shows an owning list of the shared context as lines of text, with
 * buttons that change that list. A change follows one path: SelectedIndex checks the selection
 * against the list, a virtual hook implemented by TListWindowOf alters the list, RefreshList
 * rebuilds the lines together with entries_, a selection call restores the highlight, and
 * RepaintGraphs updates the drawings. entries_ keeps the object pointer behind each line, so a
 * selection made before the list changed elsewhere is not applied to a different object.
 */
#include "dialogs/ListWindow.h"

#include <utility>

#include "app/Main.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/core/Cp1250.h"

namespace {

void Line(TCanvas& c, TColor color, int width, int x1, int y1, int x2, int y2)
{
    c.Pen().SetColor(color);
    c.Pen().SetWidth(width);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// The 18 x 18 pictures of the buttons (the disabled look is derived from them).
void DrawAddGlyph(TBitmap& g)
{
    g.SetSize(18, 18, clBtnFace);
    TCanvas& c = g.Canvas();
    Line(c, clBlack, 2, 2, 15, 11, 6);  // the arrow
    Line(c, clBlack, 2, 11, 6, 6, 6);
    Line(c, clBlack, 2, 11, 6, 11, 11);
    Line(c, clLime, 1, 14, 1, 14, 8);  // the star
    Line(c, clLime, 1, 11, 4, 18, 4);
    Line(c, clGreen, 1, 12, 2, 17, 7);
    Line(c, clGreen, 1, 16, 2, 11, 7);
}

void DrawEditGlyph(TBitmap& g)
{
    g.SetSize(18, 18, clBtnFace);
    TCanvas& c = g.Canvas();
    Line(c, clOlive, 2, 3, 8, 6, 3);
    Line(c, clYellow, 2, 6, 3, 13, 3);
    Line(c, clYellow, 2, 13, 3, 15, 7);
    Line(c, clOlive, 2, 15, 7, 12, 7);
    Line(c, clOlive, 2, 15, 10, 12, 15);
    Line(c, clYellow, 2, 12, 15, 5, 15);
    Line(c, clYellow, 2, 5, 15, 3, 11);
    Line(c, clOlive, 2, 3, 11, 6, 11);
}

void DrawRemoveGlyph(TBitmap& g)
{
    g.SetSize(18, 18, clBtnFace);
    TCanvas& c = g.Canvas();
    Line(c, clRed, 3, 3, 3, 15, 15);
    Line(c, clRed, 3, 15, 3, 3, 15);
}

// The head is a triangle of seven rows: row 0 runs from x 9 to 10 and row 6 from x 3 to 16.
// Pointing up, its tip lies at y 3 and its base at y 9; pointing down, the tip lies at y 14 and
// the base at y 8.
void DrawArrowGlyph(TBitmap& g, bool up)
{
    g.SetSize(18, 18, clBtnFace);
    TCanvas& c = g.Canvas();
    for (int row = 0; row < 7; ++row) {
        const int y = up ? 3 + row : 14 - row;
        Line(c, clBlue, 1, 9 - row, y, 10 + row, y);
    }
    // Five vertical strokes form the stem, which joins the head at its base row.
    for (int x = 7; x <= 11; ++x)
        Line(c, clNavy, 1, x, up ? 10 : 3, x, up ? 16 : 8);
}

}  // namespace

TListWindow::TListWindow(TComponent* owner, const std::string& caption, int left, int top) : TForm(owner)
{
    SetCaption(caption);
    SetBorderStyle(bsToolWindow);
    SetFormStyle(fsStayOnTop);
    SetClientWidth(512);
    SetClientHeight(177);
    SetLeft(left);
    SetTop(top);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    // The handlers call the window's methods through this, so an override of a virtual one in a
    // derived window is the one that runs.
    OnShow = [this](TObject* s) { FormShow(s); };

    ListBox = new TListBox(this);
    ListBox->SetBounds(0, 0, 425, 177);
    ListBox->SetItemHeight(13);

    AddButton = new TBitBtn(this);
    AddButton->SetBounds(432, 8, 75, 25);
    AddButton->SetCaption(Cp1250("&Přidat"));
    DrawAddGlyph(AddButton->Glyph());
    AddButton->OnClick = [this](TObject* s) { AddButtonClick(s); };

    EditButton = new TBitBtn(this);
    EditButton->SetBounds(432, 40, 75, 25);
    EditButton->SetCaption("&Editovat");
    DrawEditGlyph(EditButton->Glyph());
    EditButton->OnClick = [this](TObject* s) { EditButtonClick(s); };

    RemoveButton = new TBitBtn(this);
    RemoveButton->SetBounds(432, 72, 75, 25);
    RemoveButton->SetCaption("&Smazat");
    RemoveButton->SetCancel(true);
    DrawRemoveGlyph(RemoveButton->Glyph());
    RemoveButton->OnClick = [this](TObject* s) { RemoveButtonClick(s); };

    UpButton = new TSpeedButton(this);
    UpButton->SetBounds(440, 104, 25, 25);
    DrawArrowGlyph(UpButton->Glyph(), true);
    UpButton->OnClick = [this](TObject* s) { UpButtonClick(s); };

    DownButton = new TSpeedButton(this);
    DownButton->SetBounds(472, 104, 25, 25);
    DrawArrowGlyph(DownButton->Glyph(), false);
    DownButton->OnClick = [this](TObject* s) { DownButtonClick(s); };

    OKButton = new TBitBtn(this);
    OKButton->SetBounds(432, 144, 75, 25);
    OKButton->SetKind(bkOK);
    // OK closes the window itself; as a modal result it would end a modal showing
    // before the handler could take the choice.
    OKButton->SetModalResult(mrNone);
    OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
}

// The handlers of the controls capture this, so the controls go before the members of this class
// do.
TListWindow::~TListWindow() { DestroyComponents(); }

void TListWindow::FormShow(TObject* /*Sender*/) { RefreshList(); }

// A refused deletion still refills and repaints, and the old index is selected again. After
// deleting index 2 of three entries, two are left and SelectOrLast falls back to index 1.
void TListWindow::RemoveButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    if (MayDelete(static_cast<std::size_t>(i)))
        DeleteObject(static_cast<std::size_t>(i));
    RefreshList();
    SelectOrLast(i);
    RepaintGraphs(context);
}

void TListWindow::UpButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    // Index 0 has nothing above it, and -1 means no valid selection; both end here.
    if (i <= 0)
        return;
    SwapObjects(static_cast<std::size_t>(i - 1));
    RefreshList();
    Select(i - 1);
    RepaintGraphs(context);
}

void TListWindow::DownButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    // SwapObjects reaches element i + 1, so the last entry stops here. Both counts are tested
    // because the box shows the list as it was at the last refill and may differ from it now.
    if (i < 0 || i + 1 >= ListBox->Count() || static_cast<std::size_t>(i) + 1 >= ObjectCount())
        return;
    SwapObjects(static_cast<std::size_t>(i));
    RefreshList();
    Select(i + 1);
    RepaintGraphs(context);
}

void TListWindow::OKButtonClick(TObject* /*Sender*/) { Close(); }

// Fills the box and entries_ in one loop, so line i and entries_[i] stand for the same object
// until the owning list changes.
void TListWindow::RefreshList()
{
    ListBox->Items().Clear();
    ListBox->SetItemIndex(-1);
    entries_.clear();
    const std::size_t n = ObjectCount();
    for (std::size_t i = 0; i < n; ++i) {
        ListBox->Items().Add(ObjectText(i));
        entries_.push_back(ObjectAt(i));
    }
}

// Nulls the entry instead of erasing it, so the later entries keep the indices of their lines. A
// pointer left here could also match a new object allocated at the same address.
void TListWindow::ForgetEntry(const void* object)
{
    for (void*& e : entries_)
        if (e == object)
            e = nullptr;
}

void TListWindow::ShowManagerButtons(bool shown)
{
    AddButton->SetVisible(shown);
    EditButton->SetVisible(shown);
    RemoveButton->SetVisible(shown);
    UpButton->SetVisible(shown);
    DownButton->SetVisible(shown);
}

int TListWindow::SelectedIndex() const
{
    const int i = ListBox->ItemIndex();
    if (i < 0)
        return -1;
    const auto u = static_cast<std::size_t>(i);
    if (u >= ObjectCount() || u >= entries_.size() || !entries_[u] || entries_[u] != ObjectAt(u))
        return -1;
    return i;
}

// An index outside the box clears the selection instead of reaching the control.
void TListWindow::Select(int i)
{
    ListBox->SetItemIndex(i >= 0 && i < ListBox->Count() ? i : -1);
}

void TListWindow::SelectOrLast(int i)
{
    Select(i < ListBox->Count() ? i : ListBox->Count() - 1);
}

template <class T>
TListWindowOf<T>::TListWindowOf(TComponent* owner, ObjectList* GraphContext::*list, const std::string& caption,
                                int left, int top)
    : TListWindow(owner, caption, left, top), list_(list)
{
}

// Applies the member pointer to the context at each call, so a context assigned after construction
// is picked up.
template <class T>
typename TListWindowOf<T>::ObjectList* TListWindowOf<T>::List() const
{
    return context ? context->*list_ : nullptr;
}

// Needs a context, since List() is dereferenced unchecked; an index past the end throws
// std::out_of_range. Callers stay within ObjectCount, which is 0 without a context.
template <class T>
T* TListWindowOf<T>::At(std::size_t i) const
{
    return List()->at(i);
}

template <class T>
std::size_t TListWindowOf<T>::ObjectCount() const
{
    const ObjectList* list = List();
    return list ? list->size() : 0;
}

template <class T>
void* TListWindowOf<T>::ObjectAt(std::size_t i) const
{
    return At(i);
}

template <class T>
std::string TListWindowOf<T>::ObjectText(std::size_t i) const
{
    return At(i)->ListText();
}

// Only the pointers change places, the objects stay where they are. Both at() calls run before the
// swap, so a bad index throws with the list unchanged.
template <class T>
void TListWindowOf<T>::SwapObjects(std::size_t i)
{
    ObjectList& list = *List();
    std::swap(list.at(i), list.at(i + 1));
}

// The order matters: the pointer leaves the list, then Forget drops the entry, and only then is
// the object destroyed, so neither the list nor entries_ refers to it while its destructor runs.
template <class T>
void TListWindowOf<T>::DeleteObject(std::size_t i)
{
    ObjectList& list = *List();
    T* object = list.at(i);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    Forget(object);
    delete object;
}

template <class T>
void TListWindowOf<T>::Forget(T* object)
{
    ForgetEntry(object);
}

// The member definitions of the template live in this file, so a further element type needs its
// own instantiation here.
template class TListWindowOf<vorn::Material>;
template class TListWindowOf<vorn::Mixture>;
