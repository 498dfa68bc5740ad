// Combo boxes, list boxes, tab controls and the string grid.
#include "toolkit/StdCtrls.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls_p.h"

using namespace stdctrls;

// ---------------------------------------------------------------- TComboBox

namespace {
struct ComboImpl : WidgetImpl<QComboBox> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
    std::string ScreenText() const override { return Utf8Of(typed->currentText()); }
};
}

struct TComboBox::Items_ : TStrings {
    TComboBox* box = nullptr;
    QComboBox* w() const { return WidgetOf<QComboBox>(box); }
    void Inserted(int i) override
    {
        QSignalBlocker b(w());
        w()->insertItem(i, ScreenString(*box, items_[static_cast<std::size_t>(i)]));
        if (box->itemIndex_ >= i)
            ++box->itemIndex_;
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
    items_->box = this;
    auto* c = WidgetOf<QComboBox>(this);
    c->setFocusPolicy(Qt::StrongFocus);
    c->setEditable(false);
    SetColor(clWindow);
    QObject::connect(c, qOverload<int>(&QComboBox::activated), c, [this](int i) { Guarded([&] { UserChose(i); }); });
}

TComboBox::~TComboBox() = default;

TStrings& TComboBox::Items() { return *items_; }

void TComboBox::SetItemIndex(int i)
{
    if (i < -1 || i >= items_->Count())
        i = -1;
    itemIndex_ = i;
    QSignalBlocker b(WidgetOf<QComboBox>(this));
    WidgetOf<QComboBox>(this)->setCurrentIndex(i);
}

std::string TComboBox::Text() const { return itemIndex_ >= 0 ? items_->Strings(itemIndex_) : std::string(); }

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

struct TListBox::Items_ : TStrings {
    TListBox* box = nullptr;
    QListWidget* w() const { return WidgetOf<QListWidget>(box); }
    void Inserted(int i) override
    {
        QSignalBlocker b(w());
        auto* item = new QListWidgetItem(ScreenString(*box, items_[static_cast<std::size_t>(i)]));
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
struct TabImpl : WidgetImpl<QWidget> {
    using WidgetImpl::WidgetImpl;
    QTabBar* bar = nullptr;
    std::string ScreenText() const override
    {
        std::string s;
        for (int i = 0; i < bar->count(); ++i) {
            if (i)
                s += "\n";
            s += Utf8Of(StripMnemonic(bar->tabText(i)));
        }
        return s;
    }
    void ApplyFont(const TFont& f) override
    {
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

struct TTabControl::Tabs_ : TStrings {
    TTabControl* tc = nullptr;
    QTabBar* bar() const { return static_cast<TabImpl*>(tc->Impl())->bar; }
    void Inserted(int i) override
    {
        QSignalBlocker b(bar());
        bar()->insertTab(i, ScreenString(*tc, items_[static_cast<std::size_t>(i)]));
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
    impl->bar->setGeometry(0, 0, 100, TabBarHeight);
    w->paint = [w](QPainter& p) {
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
    if (i < -1 || i >= tabs_->Count())
        return;
    tabIndex_ = i;
    QSignalBlocker b(static_cast<TabImpl*>(Impl())->bar);
    static_cast<TabImpl*>(Impl())->bar->setCurrentIndex(i);
}

void TTabControl::UserChose(int i)
{
    if (i < 0 || i == tabIndex_)
        return;
    tabIndex_ = i;
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TStringGrid

struct TStringGrid::Data {
    std::vector<std::vector<std::string>> cells;  // [row][col]
    int row = 0;
};

namespace {
struct GridImpl : WidgetImpl<QTableWidget> {
    using WidgetImpl::WidgetImpl;
    void ApplyColor(TColor c, bool) override { SetBaseColor(widget, c); }
};
}

TStringGrid::TStringGrid(TWinControl* parent)
    : TWinControl(parent, new GridImpl(MakeWidget<QTableWidget>(parent))), data_(std::make_unique<Data>())
{
    auto* t = WidgetOf<QTableWidget>(this);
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
    QObject::connect(t, &QTableWidget::currentCellChanged, t, [this](int row, int, int, int) {
        if (row >= 0 && row < rowCount_)
            data_->row = row;
    });
    QObject::connect(t, &QTableWidget::cellClicked, t, [this](int row, int) {
        Guarded([&] {
            if (row >= 0 && row < rowCount_)
                data_->row = row;
            if (OnClick)
                OnClick(this);
        });
    });
    SetRow(0);
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SetColCount(int n)
{
    colCount_ = std::max(1, n);
    for (auto& r : data_->cells)
        r.resize(static_cast<std::size_t>(colCount_));
    auto* t = WidgetOf<QTableWidget>(this);
    QSignalBlocker b(t);
    t->setColumnCount(colCount_);
    for (int c = 0; c < colCount_; ++c)
        t->setColumnWidth(c, defaultColWidth_ + 1);
}

void TStringGrid::SetRowCount(int n)
{
    rowCount_ = std::max(1, n);
    data_->cells.resize(static_cast<std::size_t>(rowCount_), std::vector<std::string>(static_cast<std::size_t>(colCount_)));
    auto* t = WidgetOf<QTableWidget>(this);
    {
        QSignalBlocker b(t);
        t->setRowCount(rowCount_);
        for (int r = 0; r < rowCount_; ++r)
            t->setRowHeight(r, defaultRowHeight_);
    }
    if (data_->row >= rowCount_)
        SetRow(rowCount_ - 1);
}

void TStringGrid::SetDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    auto* t = WidgetOf<QTableWidget>(this);
    // Qt draws the grid line inside the cell's section.
    t->horizontalHeader()->setDefaultSectionSize(w + 1);
    for (int c = 0; c < colCount_; ++c)
        t->setColumnWidth(c, w + 1);
}

void TStringGrid::SetBorderStyle(TBorderStyle b)
{
    borderStyle_ = b;
    WidgetOf<QTableWidget>(this)->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TStringGrid::SetDefaultRowHeight(int h)
{
    defaultRowHeight_ = h;
    auto* t = WidgetOf<QTableWidget>(this);
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(h);
    for (int r = 0; r < rowCount_; ++r)
        t->setRowHeight(r, h);
}

std::string TStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return {};
    return data_->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void TStringGrid::SetCells(int col, int row, const std::string& s)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_)
        return;
    data_->cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = s;
    auto* t = WidgetOf<QTableWidget>(this);
    QSignalBlocker b(t);
    QTableWidgetItem* item = t->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(row, col, item);
    }
    item->setText(ScreenString(*this, s));
}

int TStringGrid::Row() const { return rowCount_ > 0 ? data_->row : -1; }

void TStringGrid::SetRow(int r)
{
    if (r < 0 || r >= rowCount_)
        return;
    data_->row = r;
    auto* t = WidgetOf<QTableWidget>(this);
    QSignalBlocker b(t);
    QSignalBlocker bs(t->selectionModel());
    t->setCurrentCell(r, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

TGridRect TStringGrid::Selection() const
{
    int r = Row();
    if (r < 0)
        return {-1, -1, -1, -1};
    return {0, r, colCount_ - 1, r};
}
