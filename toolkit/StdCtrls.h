#pragma once
// The controls. A value set by the program runs the control's handler at once,
// inside the setter, and only when the value changes (edit Text -> OnChange,
// check box / radio button Checked -> OnClick, track bar Position -> OnChange,
// spin edit text -> OnChange); such a handler is not guarded, its exception
// goes through the setter. User changes reach the same handlers, guarded.
// Combo box ItemIndex and tab control TabIndex set by the program run nothing.
#include <string>

#include "toolkit/Controls.h"

// Text, AutoSize (on by default: sized to the caption), Alignment, Layout,
// Color (a label that was given a colour fills its area unless Transparent),
// Font ("Symbol" shows its bytes as Greek letters).
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TWinControl* parent);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool b);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool b);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool b);

protected:
    void FontChanged() override;

private:
    void Fit();
    std::string caption_;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl* parent);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& s);
    void Clear() { SetText(""); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool b);
    // Limits what the user types (0: no limit); texts set by the program are kept whole.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);
    void SelectAll();

    TNotifyEvent OnChange;

    // internal: the user changed the text on screen
    void UserChangedText(const std::string& s);

protected:
    void FontChanged() override;

private:
    std::string text_;
    bool readOnly_ = false;
    int maxLength_ = 0;
};

class TButton : public TWinControl {
public:
    explicit TButton(TWinControl* parent);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    // Written into the form before OnClick runs (the handler may overwrite it).
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    // Enter clicks the default button unless another button has the focus.
    bool Default() const { return default_; }
    void SetDefault(bool b) { default_ = b; }
    // Esc clicks the visible, enabled cancel button.
    bool Cancel() const { return cancel_; }
    void SetCancel(bool b) { cancel_ = b; }
    // As a click of the user, but the program's own call (not guarded).
    void Click() override;

protected:
    TButton(TWinControl* parent, TControlImpl* impl);

private:
    std::string caption_;
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkYes, bkNo, bkClose };

// A push button with a picture. Kind bkOK: caption "OK", result mrOk, default
// button; bkCancel: caption "Cancel", result mrCancel, cancel button.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TWinControl* parent);
    ~TBitBtn() override;
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind k);
    // Draw the picture into it (the disabled look is derived from it).
    TBitmap& Glyph() { return glyph_; }

private:
    TBitBtnKind kind_ = bkCustom;
    TBitmap glyph_;
};

// A flat tool button that never takes the focus. Buttons of one parent with
// the same GroupIndex (non-zero) are exclusive: exactly one is Down.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TWinControl* parent);
    ~TSpeedButton() override;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    bool Down() const { return down_; }
    void SetDown(bool d);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool b) { allowAllUp_ = b; }
    bool Flat() const { return flat_; }
    void SetFlat(bool b);
    TBitmap& Glyph() { return glyph_; }
    // internal: the user's click: group state first, then OnClick.
    void UserClick();

protected:
    void FontChanged() override;

private:
    std::string caption_;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    TBitmap glyph_;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TWinControl* parent);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    bool Checked() const { return checked_; }
    // Runs OnClick when the state changes.
    void SetChecked(bool b);

protected:
    void FontChanged() override;

private:
    std::string caption_;
    bool checked_ = false;
};

// Exclusive among the radio buttons of its parent.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TWinControl* parent);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    bool Checked() const { return checked_; }
    // true: the siblings are cleared (no handler), then OnClick when it changed;
    // false: cleared, no handler.
    void SetChecked(bool b);

protected:
    void FontChanged() override;

private:
    std::string caption_;
    bool checked_ = false;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

// A drop-down list. OnChange runs on the user's choice only. Replacing an item
// text (Items().SetStrings) keeps the current choice.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TWinControl* parent);
    ~TComboBox() override;
    TStrings& Items();
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);  // -1: none; runs nothing
    std::string Text() const;
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s) { style_ = s; }

    TNotifyEvent OnChange;

    void UserChose(int i);  // internal

private:
    struct Items_;
    friend struct Items_;
    std::unique_ptr<Items_> items_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDownList;
};

// A list of texts with one selected row (ItemIndex, -1: none). OnClick runs
// when the user selects a row (a click, or a caret key: Up, Down, Home, End,
// PageUp, PageDown select the row the caret lands on), OnDblClick on a double click.
class TListBox : public TWinControl {
public:
    explicit TListBox(TWinControl* parent);
    ~TListBox() override;
    TStrings& Items();
    int ItemIndex() const;
    void SetItemIndex(int i);  // runs nothing
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    int Count() const;
    void Clear();

private:
    struct Items_;
    std::unique_ptr<Items_> items_;
    int itemHeight_ = 13;
};

// Tabs over one page area; the controls placed into it lie below the tabs
// (coordinates relative to the whole control). OnChange on the user's choice only;
// replacing a tab text changes it in place.
class TTabControl : public TWinControl {
public:
    explicit TTabControl(TWinControl* parent);
    ~TTabControl() override;
    TStrings& Tabs();
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int i);  // runs nothing

    TNotifyEvent OnChange;

    void UserChose(int i);  // internal

private:
    struct Tabs_;
    friend struct Tabs_;
    std::unique_ptr<Tabs_> tabs_;
    int tabIndex_ = -1;
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut b);

private:
    std::string caption_;
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
};

// A frame with a caption; disabling it disables every control inside.
class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TWinControl* parent);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& s);

protected:
    void FontChanged() override;

private:
    std::string caption_;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
public:
    explicit TBevel(TWinControl* parent);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stEllipse, stCircle };

// A filled figure: Brush().Color is its colour, Pen() its outline.
class TShape : public TGraphicControl {
public:
    explicit TShape(TWinControl* parent);
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s);

private:
    TBrush brush_;
    TPen pen_;
    TShapeType shape_ = stRectangle;
};

// Shows a picture; Canvas() draws into it (sized to the control on first use).
class TImage : public TGraphicControl {
public:
    explicit TImage(TWinControl* parent);
    ~TImage() override;
    TBitmap& Picture() { return picture_; }
    TCanvas& Canvas();
    bool Stretch() const { return stretch_; }
    void SetStretch(bool b);

private:
    TBitmap picture_;
    bool stretch_ = false;
};

// Drawn by its OnPaint through Canvas(); TextWidth/TextHeight also work outside a paint.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TWinControl* parent);
    ~TPaintBox() override;
    TCanvas& Canvas();

    TNotifyEvent OnPaint;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// A slider. Position is clamped into Min..Max; OnChange runs when it changes.
// Arrow keys move by LineSize, Page Up/Down and clicks beside the thumb by PageSize.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TWinControl* parent);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int v);  // the position is clamped, silently
    void SetMax(int v);
    int Position() const { return position_; }
    void SetPosition(int v);
    int LineSize() const { return lineSize_; }
    void SetLineSize(int v);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int v);
    int Frequency() const { return frequency_; }
    void SetFrequency(int v);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation o);
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark t);
    int ThumbLength() const { return thumbLength_; }
    void SetThumbLength(int v) { thumbLength_ = v; }

    TNotifyEvent OnChange;

    void UserMoved(int v);  // internal

private:
    void Apply();
    int min_ = 0, max_ = 10, position_ = 0, lineSize_ = 1, pageSize_ = 2, frequency_ = 1, thumbLength_ = 20;
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickMark tickMarks_ = tmBottomRight;
};

// A vertical scroll bar. Position is clamped into Min..Max; OnChange runs when
// it changes. The arrows move by one, clicks beside the thumb by LargeChange.
class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TWinControl* parent);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMax(int v);  // the position is clamped, silently
    int Position() const { return position_; }
    void SetPosition(int v);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int v);

    TNotifyEvent OnChange;

private:
    void Apply();
    int min_ = 0, max_ = 100, position_ = 0, largeChange_ = 1;
};

// Grid of texts without fixed rows or columns, whole-row selection.
struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TWinControl* parent);
    ~TStringGrid() override;
    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);
    // A grid line follows every cell: a column takes its width plus one pixel.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);  // bsNone or bsSingle (the default)
    int FixedRows() const { return 0; }
    int FixedCols() const { return 0; }
    // Cells(col, row); outside the grid: empty text / ignored.
    std::string Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& s);
    // The selected row (-1: none) and column.
    int Row() const;
    void SetRow(int r);
    int Col() const { return 0; }
    TGridRect Selection() const;

    void Publish();  // internal: the view learns the rows and texts set since the last sync

private:
    struct Data;
    std::unique_ptr<Data> data_;
    int colCount_ = 5, rowCount_ = 5, defaultColWidth_ = 64, defaultRowHeight_ = 24;
    TBorderStyle borderStyle_ = bsSingle;
};

// Integer edit with up and down buttons. Reading Value converts the text
// without clamping; a text that is not an integer is first replaced by the
// text of MinValue (which runs OnChange). Setting Value clamps into
// MinValue..MaxValue unless the two are equal. Every change of the text runs OnChange.
class TCSpinEdit : public TWinControl {
public:
    explicit TCSpinEdit(TWinControl* parent);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& s);
    int Value();
    void SetValue(int v);
    int MinValue() const { return minValue_; }
    void SetMinValue(int v) { minValue_ = v; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int v) { maxValue_ = v; }
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = v; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool b);

    TNotifyEvent OnChange;

    void UserChangedText(const std::string& s);  // internal
    void UserStep(int direction);                // internal: up (+1) / down (-1) button

private:
    std::string text_ = "0";
    int minValue_ = 0, maxValue_ = 0, increment_ = 1;
    bool readOnly_ = false;
};

// Percentage bar: Progress between MinValue and MaxValue with the centred text "n%".
class TCGauge : public TGraphicControl {
public:
    explicit TCGauge(TWinControl* parent);
    int MinValue() const { return minValue_; }
    void SetMinValue(int v);
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int v);
    int Progress() const { return progress_; }
    void SetProgress(int v);  // clamped into MinValue..MaxValue
    // Whole percent shown, truncated.
    int PercentDone() const;
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor c);
    TColor BackColor() const { return backColor_; }
    void SetBackColor(TColor c);
    bool ShowText() const { return showText_; }
    void SetShowText(bool b);

private:
    int minValue_ = 0, maxValue_ = 100, progress_ = 0;
    TColor foreColor_ = clBlack, backColor_ = clWhite;
    bool showText_ = true;
};
