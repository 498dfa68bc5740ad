// Combo boxes, list boxes, tab controls and the string grid.
#include "toolkit/StdCtrls.h"

#include <QComboBox>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QListWidget>
#include <QTabBar>
#include <QTableView>

#include <algorithm>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls_p.h"
#include "toolkit/core/CellTable.h"

using namespace stdctrls;

// ---------------------------------------------------------------- TComboBox

namespace {
// Ties a QComboBox to its control. Painting and choice handling stay with Qt; what is adapted here
// is the field colour and the text reported as visible.
struct ComboImpl : WidgetImpl<QComboBox> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    // Reads the widget, so this is the text as converted for the screen, while TComboBox::Text()
    // returns the program's own bytes from the item list.
    std::string ScreenText() const override { return Utf8Of(typed->currentText()); }
};
}

// Mirrors each change of the string list into the QComboBox. The hooks index items_ at the changed
// position, so Inserted and Replaced rely on the list being updated before they run. itemIndex_ is
// the authority on the choice, and each hook but Cleared, which drops the choice, writes it back
// to the widget under a signal blocker.
struct TComboBox::Items_ : TStrings {
    TComboBox* box = nullptr;
    QComboBox* w() const { return WidgetOf<QComboBox>(box); }
    void Inserted(int i) override
    {
        QSignalBlocker b(w());
        w()->insertItem(i, ScreenString(*box, items_[static_cast<std::size_t>(i)]));
        // An item inserted at or before the chosen one pushes it down: with item 2 chosen, an
        // insertion at 1 makes it 3. With no choice, -1 is below any position and stays.
        if (box->itemIndex_ >= i)
            ++box->itemIndex_;
        // Needed even when itemIndex_ did not move: QComboBox selects the first item by itself
        // when it is added to an empty box, and this puts -1 back.
        w()->setCurrentIndex(box->itemIndex_);
    }
    void Replaced(int i) override
    {
        // Replacing a text keeps the choice.
        QSignalBlocker b(w());
        w()->setItemText(i, ScreenString(*box, items_[static_cast<std::size_t>(i)]));
        w()->setCurrentIndex(box->itemIndex_);
    }
    void Deleted(int i) override
    {
        QSignalBlocker b(w());
        w()->removeItem(i);
        // Removing the chosen item leaves nothing chosen rather than passing the choice to a
        // neighbour. Removing an earlier one shifts the choice: 3 becomes 2 when item 1 goes.
        if (box->itemIndex_ == i)
            box->itemIndex_ = -1;
        else if (box->itemIndex_ > i)
            --box->itemIndex_;
        w()->setCurrentIndex(box->itemIndex_);
    }
    void Cleared() override
    {
        QSignalBlocker b(w());
        w()->clear();
        box->itemIndex_ = -1;
        w()->setCurrentIndex(-1);
    }
};

TComboBox::TComboBox(TWinControl* parent)
    : TWinControl(parent, new ComboImpl(MakeWidget<QComboBox>(parent))), items_(std::make_unique<Items_>())
{
    // Items_ is built in the initializer list without its owner. The hooks reach the widget
    // through box, so it has to be set before the first string is added.
    items_->box = this;
    auto* c = WidgetOf<QComboBox>(this);
    c->setFocusPolicy(Qt::StrongFocus);
    c->setEditable(false);
    SetColor(clWindow);
    // activated comes from the user's picks only, not from setCurrentIndex, so OnChange stays
    // silent when the program moves the choice.
    QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [this](int i) { Guarded([&] { UserChose(i); }); });
}

TComboBox::~TComboBox() = default;

TStrings& TComboBox::Items() { return *items_; }

// An index outside the list clears the choice instead of being ignored: with 3 items, both 3 and
// -5 end up as -1. OnChange is not called.
void TComboBox::SetItemIndex(int i)
{
    if (i < -1 || i >= items_->Count())
        i = -1;
    itemIndex_ = i;
    QSignalBlocker b(WidgetOf<QComboBox>(this));
    WidgetOf<QComboBox>(this)->setCurrentIndex(i);
}

std::string TComboBox::Text() const { return itemIndex_ >= 0 ? items_->Strings(itemIndex_) : std::string(); }

// Qt also reports a pick of the item that is already chosen; that case is dropped here. itemIndex_
// is stored before OnChange runs, so the handler sees the new ItemIndex and Text().
void TComboBox::UserChose(int i)
{
    if (i < 0 || i >= items_->Count() || i == itemIndex_)
        return;
    itemIndex_ = i;
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TListBox

namespace {
bool IsCaretKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

// The platform's single-selection list box selects the row the caret lands on,
// also when the caret stays where it was, and tells it as the user's selection.
class ListWidget : public Hooked<QListWidget> {
public:
    using Hooked::Hooked;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool hadCaret = currentRow() >= 0;
        Hooked::keyPressEvent(e);
        if (!IsCaretKey(e->key()) || count() == 0 || !impl || !impl->owner)
            return;
        int row = currentRow();
        if (!hadCaret && e->key() == Qt::Key_End)
            row = count() - 1;  // Qt starts a list without a caret at its top for every key
        setCurrentRow(std::max(row, 0), QItemSelectionModel::ClearAndSelect);
        auto* box = static_cast<TListBox*>(impl->owner);
        Guarded([box] {
            if (box->OnClick)
                box->OnClick(box);
        });
    }
};

struct ListImpl : WidgetImpl<QListWidget> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    // Joins the rows with line feeds and puts none after the last, so an empty list gives an empty
    // string.
    std::string ScreenText() const override
    {
        std::string s;
        for (int i = 0; i < typed->count(); ++i) {
            if (i)
                s += "\n";
            s += Utf8Of(typed->item(i)->text());
        }
        return s;
    }
};
}

// Keeps one QListWidgetItem per string, at the same position. Unlike the combo box there is no
// stored index to correct: the selection lives in the widget and TListBox::ItemIndex() asks for
// it.
struct TListBox::Items_ : TStrings {
    TListBox* box = nullptr;
    QListWidget* w() const { return WidgetOf<QListWidget>(box); }
    void Inserted(int i) override
    {
        QSignalBlocker b(w());
        auto* item = new QListWidgetItem(ScreenString(*box, items_[static_cast<std::size_t>(i)]));
        // The height is fixed per item, so a new one must be given the current ItemHeight();
        // SetItemHeight() only reaches the items that exist when it is called. The width of 0 asks
        // for no room of its own.
        item->setSizeHint(QSize(0, box->ItemHeight()));
        w()->insertItem(i, item);
    }
    void Replaced(int i) override
    {
        QSignalBlocker b(w());
        w()->item(i)->setText(ScreenString(*box, items_[static_cast<std::size_t>(i)]));
    }
    void Deleted(int i) override
    {
        QSignalBlocker b(w());
        // takeItem hands ownership back to the caller, so without the delete the item would leak.
        delete w()->takeItem(i);
    }
    void Cleared() override
    {
        QSignalBlocker b(w());
        w()->clear();
        w()->setCurrentRow(-1);
    }
};

TListBox::TListBox(TWinControl* parent)
    : TWinControl(parent, new ListImpl(new ListWidget(ContainerOf(parent)))), items_(std::make_unique<Items_>())
{
    items_->box = this;
    auto* l = WidgetOf<QListWidget>(this);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFocusPolicy(Qt::StrongFocus);
    SetColor(clWindow);
    QObject::connect(l, &QListWidget::itemClicked, l, [this](QListWidgetItem*) {
        Guarded([this] {
            if (OnClick)
                OnClick(this);
        });
    });
}

TListBox::~TListBox() = default;

TStrings& TListBox::Items() { return *items_; }

// Goes by the selected item and not by Qt's current row, because a row can be current, that is
// hold the keyboard focus, without being selected. Gives -1 when nothing is selected.
int TListBox::ItemIndex() const
{
    auto* l = WidgetOf<QListWidget>(this);
    auto sel = l->selectedItems();
    return sel.isEmpty() ? -1 : l->row(sel.first());
}

void TListBox::SetItemIndex(int i)
{
    auto* l = WidgetOf<QListWidget>(this);
    QSignalBlocker b(l);
    // Selection and current row are separate in Qt, so both are reset; an index out of range
    // therefore means no choice.
    if (i < 0 || i >= l->count()) {
        l->clearSelection();
        l->setCurrentRow(-1);
    } else {
        l->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    }
}

void TListBox::SetItemHeight(int h)
{
    itemHeight_ = h;
    auto* l = WidgetOf<QListWidget>(this);
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSizeHint(QSize(0, h));
}

int TListBox::Count() const { return items_->Count(); }
void TListBox::Clear() { items_->Clear(); }

// ---------------------------------------------------------------- TTabControl

namespace {
constexpr int TabBarHeight = 22;
// The container is a plain widget and the QTabBar is a child laid along its top edge. bar is
// filled in by the TTabControl constructor's body, after the base class has already received this
// impl, which is why Resized() tests it for null.
struct TabImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    QTabBar* bar = nullptr;
    std::string ScreenText() const override
    {
        std::string s;
        for (int i = 0; i < bar->count(); ++i) {
            if (i)
                s += "\n";
            // The tab's text still holds its accelerator marks, which the user does not see as
            // characters: "&File" is reported as "File".
            s += Utf8Of(StripMnemonic(bar->tabText(i)));
        }
        return s;
    }
    void ApplyFont(const TFont& f) override
    {
        // The base call deals with the container; the bar is a widget of its own and is given the
        // font separately.
        WidgetImpl::ApplyFont(f);
        bar->setFont(ToQFont(f));
    }
    void Resized() override
    {
        if (bar)
            bar->setGeometry(0, 0, widget->width(), TabBarHeight);
    }
};
}

// Mirrors the string list into the tab bar. The blockers matter here: QTabBar emits currentChanged
// for changes made by the program too, so without them adding or removing a tab would run
// UserChose() and raise OnChange.
struct TTabControl::Tabs_ : TStrings {
    TTabControl* tc = nullptr;
    QTabBar* bar() const { return static_cast<TabImpl*>(tc->Impl())->bar; }
    void Inserted(int i) override
    {
        QSignalBlocker b(bar());
        bar()->insertTab(i, ScreenString(*tc, items_[static_cast<std::size_t>(i)]));
        // With no tab chosen, the first one becomes the choice, so a filled control starts on tab
        // 0. Otherwise a tab inserted at or before the chosen one moves it along: tab 1 becomes 2
        // after an insertion at 0.
        if (tc->tabIndex_ < 0)
            tc->tabIndex_ = 0;
        else if (tc->tabIndex_ >= i && Count() > 1)
            ++tc->tabIndex_;
        bar()->setCurrentIndex(tc->tabIndex_);
    }
    void Replaced(int i) override
    {
        QSignalBlocker b(bar());
        bar()->setTabText(i, ScreenString(*tc, items_[static_cast<std::size_t>(i)]));
    }
    void Deleted(int i) override
    {
        QSignalBlocker b(bar());
        bar()->removeTab(i);
        if (tc->tabIndex_ >= Count())
            tc->tabIndex_ = Count() - 1;
        bar()->setCurrentIndex(tc->tabIndex_);
    }
    void Cleared() override
    {
        QSignalBlocker b(bar());
        // QTabBar has no call that empties it, so the first tab is removed until none is left.
        while (bar()->count())
            bar()->removeTab(0);
        tc->tabIndex_ = -1;
    }
};

TTabControl::TTabControl(TWinControl* parent)
    : TWinControl(parent, new TabImpl(MakeWidget<QWidget>(parent))), tabs_(std::make_unique<Tabs_>())
{
    tabs_->tc = this;
    auto* impl = static_cast<TabImpl*>(Impl());
    auto* w = impl->typed;
    impl->bar = new QTabBar(w);
    impl->bar->setDrawBase(false);
    impl->bar->setFocusPolicy(Qt::StrongFocus);
    // A provisional width; Resized() stretches the bar to the container's width.
    impl->bar->setGeometry(0, 0, 100, TabBarHeight);
    w->paint = [w](QPainter& p) {
        // The frame's top line falls on the last row of the tab bar: y is 21 with a bar 22 high.
        QRect r(0, TabBarHeight - 1, w->width() - 1, w->height() - TabBarHeight);
        p.setPen(QColor(0xFF, 0xFF, 0xFF));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    QObject::connect(impl->bar, &QTabBar::currentChanged, w, [this](int i) { Guarded([&] { UserChose(i); }); });
}

TTabControl::~TTabControl() = default;

TStrings& TTabControl::Tabs() { return *tabs_; }

void TTabControl::SetTabIndex(int i)
{
    // Unlike TComboBox::SetItemIndex, an index out of range leaves the current choice as it is.
    if (i < -1 || i >= tabs_->Count())
        return;
    tabIndex_ = i;
    QSignalBlocker b(static_cast<TabImpl*>(Impl())->bar);
    static_cast<TabImpl*>(Impl())->bar->setCurrentIndex(i);
}

// Reached through currentChanged. The -1 that Qt sends when no tab is left is dropped, and the
// index is stored before OnChange so the handler reads the new one.
void TTabControl::UserChose(int i)
{
    if (i < 0 || i == tabIndex_)
        return;
    tabIndex_ = i;
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TStringGrid

namespace {
// The grid's cells as the view sees them: the texts stay the grid's own and
// each is converted only when the view shows it. Rows added and texts set are
// told to the view in one go when the grid syncs (before a paint, when the loop
// idles, before the selection moves), so that filling a large grid cell by cell
// costs the view nothing.
class GridModel : public QAbstractTableModel {
public:
    GridModel(TStringGrid* grid, const CellTable& cells, QObject* parent)
        : QAbstractTableModel(parent), grid_(grid), cells_(cells)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : cols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid())
            return {};
        const std::string_view text = cells_.Cell(static_cast<std::size_t>(index.row()), index.column());
        if (text.empty())
            return {};
        return ScreenString(*grid_, std::string(text));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Brings the view up to the grid's size and texts.
    void Publish(int rowCount, int colCount)
    {
        // The view may send itself an event meanwhile; it is told once.
        if (publishing_)
            return;
        publishing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{publishing_};
        if (colCount > cols) {
            beginInsertColumns(QModelIndex(), cols, colCount - 1);
            cols = colCount;
            endInsertColumns();
        } else if (colCount < cols) {
            beginRemoveColumns(QModelIndex(), colCount, cols - 1);
            cols = colCount;
            endRemoveColumns();
        }
        if (rowCount > rows) {
            beginInsertRows(QModelIndex(), rows, rowCount - 1);
            rows = rowCount;
            endInsertRows();
        } else if (rowCount < rows) {
            beginRemoveRows(QModelIndex(), rowCount, rows - 1);
            rows = rowCount;
            endRemoveRows();
        }
        if (textsChanged) {
            textsChanged = false;
            if (rows > 0 && cols > 0)
                emit dataChanged(index(0, 0), index(rows - 1, cols - 1), {Qt::DisplayRole, Qt::EditRole});
        }
    }

    int rows = 0, cols = 0;  // what the view knows
    bool textsChanged = false;

private:
    TStringGrid* grid_;
    const CellTable& cells_;
    bool publishing_ = false;
};

// Input reaches the view only after it has learnt what the program set, also
// when the loop had no idle moment in between.
class GridView : public QTableView {
public:
    using QTableView::QTableView;
    std::function<void()> beforeEvent;

protected:
    bool event(QEvent* e) override
    {
        if (beforeEvent)
            beforeEvent();
        return QTableView::event(e);
    }
    bool viewportEvent(QEvent* e) override
    {
        if (beforeEvent)
            beforeEvent();
        return QTableView::viewportEvent(e);
    }
};

struct GridImpl : WidgetImpl<GridView> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    void Sync() override
    {
        WidgetImpl::Sync();
        if (grid)
            grid->Publish();
    }
    TStringGrid* grid = nullptr;  // null once the grid's cells are gone
};
}  // namespace

struct TStringGrid::Data {
    CellTable cells;
    GridModel* model = nullptr;
    // The chosen row is held apart from the widget, so Row() does not depend on where Qt has its
    // current cell.
    int row = 0;
};

TStringGrid::TStringGrid(TWinControl* parent)
    : TWinControl(parent, new GridImpl(MakeWidget<GridView>(parent))), data_(std::make_unique<Data>())
{
    auto* t = WidgetOf<GridView>(this);
    static_cast<GridImpl*>(Impl())->grid = this;
    data_->model = new GridModel(this, data_->cells, t);
    t->setModel(data_->model);
    t->beforeEvent = [this] { Publish(); };
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFocusPolicy(Qt::StrongFocus);
    t->setShowGrid(true);
    t->setWordWrap(false);
    t->setTextElideMode(Qt::ElideNone);  // long texts are cut at the cell's edge, without "..."
    SetColor(clWindow);
    SetColCount(colCount_);
    SetRowCount(rowCount_);
    SetDefaultColWidth(defaultColWidth_);
    SetDefaultRowHeight(defaultRowHeight_);
    QObject::connect(t->selectionModel(), &QItemSelectionModel::currentChanged, t,
                     [this](const QModelIndex& current, const QModelIndex&) {
                         if (current.isValid() && current.row() < rowCount_)
                             data_->row = current.row();
                     });
    QObject::connect(t, &QAbstractItemView::clicked, t, [this](const QModelIndex& index) {
        Guarded([&] {
            if (index.isValid() && index.row() < rowCount_)
                data_->row = index.row();
            if (OnClick)
                OnClick(this);
        });
    });
    SetRow(0);
}

TStringGrid::~TStringGrid()
{
    // The view must not ask for cells that are going.
    static_cast<GridImpl*>(Impl())->grid = nullptr;
    WidgetOf<GridView>(this)->beforeEvent = nullptr;
    WidgetOf<GridView>(this)->setModel(nullptr);
    delete data_->model;
}

void TStringGrid::Publish()
{
    data_->model->Publish(rowCount_, colCount_);
}

void TStringGrid::SetColCount(int n)
{
    colCount_ = std::max(1, n);
    data_->cells.SetCols(colCount_);
    data_->model->textsChanged = true;
    Publish();
    auto* t = WidgetOf<GridView>(this);
    for (int c = 0; c < colCount_; ++c)
        t->setColumnWidth(c, defaultColWidth_ + 1);
}

void TStringGrid::SetRowCount(int n)
{
    const int before = rowCount_;
    rowCount_ = std::max(1, n);
    data_->cells.SetRows(static_cast<std::size_t>(rowCount_));
    // Rows added wait for the next sync; rows dropped leave the view at once.
    if (rowCount_ < before)
        Publish();
    if (data_->row >= rowCount_)
        SetRow(rowCount_ - 1);
}

void TStringGrid::SetDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    Publish();
    auto* t = WidgetOf<GridView>(this);
    // Qt draws the grid line inside the cell's section.
    t->horizontalHeader()->setDefaultSectionSize(w + 1);
    for (int c = 0; c < colCount_; ++c)
        t->setColumnWidth(c, w + 1);
}

void TStringGrid::SetBorderStyle(TBorderStyle b)
{
    borderStyle_ = b;
    WidgetOf<GridView>(this)->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TStringGrid::SetDefaultRowHeight(int h)
{
    defaultRowHeight_ = h;
    auto* t = WidgetOf<GridView>(this);
    // Every row takes the default height, also those added later.
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(h);
}

std::string TStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return std::string(data_->cells.Cell(static_cast<std::size_t>(row), col));
}

void TStringGrid::SetCells(int col, int row, const std::string& s)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    data_->cells.SetCell(static_cast<std::size_t>(row), col, s);
    data_->model->textsChanged = true;
}

int TStringGrid::Row() const { return rowCount_ > 0 ? data_->row : -1; }

void TStringGrid::SetRow(int r)
{
    if (r < 0 || r >= rowCount_)
        return;
    data_->row = r;
    Publish();
    auto* t = WidgetOf<GridView>(this);
    QSignalBlocker b(t);
    QSignalBlocker bs(t->selectionModel());
    t->selectionModel()->setCurrentIndex(data_->model->index(r, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Selection is by whole rows, so the rectangle spans all columns: row 2 of a grid with 4 columns
// gives {0, 2, 3, 2}.
TGridRect TStringGrid::Selection() const
{
    int r = Row();
    if (r < 0)
        return {-1, -1, -1, -1};
    return {0, r, colCount_ - 1, r};
}
