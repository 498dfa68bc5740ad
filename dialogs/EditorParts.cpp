/*
 * Stateless helpers that build a label or arrange two existing buttons.
 */
#include "dialogs/EditorParts.h"

TLabel* MakeLabel(TWinControl* parent, int left, int top, const std::string& caption, bool symbol, int height)
{
    auto* l = new TLabel(parent);
    l->SetLeft(left);
    l->SetTop(top);
    if (symbol) {
        l->Font().SetName("Symbol");
        l->Font().SetCharset(2);  // SYMBOL_CHARSET
    }
    l->Font().SetHeight(height);
    l->SetCaption(caption);
    return l;
}

void PlaceOKButtons(TBitBtn* ok, TBitBtn* storno, bool adding)
{
    // Position and visibility are both set on each call, so one window can switch between adding
    // and editing repeatedly.
    ok->SetLeft(adding ? 40 : 80);
    storno->SetVisible(adding);
}
