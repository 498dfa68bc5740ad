/*
 * Moves a label between an empty and an error state through caption and colours; SetupErrorLine
 * runs first, as it alone fixes size and alignment.
 */
#include "dialogs/ErrorLine.h"

void SetupErrorLine(TLabel* label)
{
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    // A transparent label paints no background, so the red would not show.
    label->SetTransparent(false);
    label->Constraints().SetMinWidth(label->Width());
    label->Constraints().SetMaxWidth(label->Width());
    label->Constraints().SetMinHeight(label->Height());
    label->Constraints().SetMaxHeight(label->Height());
    label->SetCaption("");
    label->SetColor(clBtnFace);
}

void ShowErrorLine(TLabel* label, const std::string& text)
{
    label->SetColor(clRed);
    label->Font().SetColor(clWhite);
    label->SetCaption(text);
}

void ClearErrorLine(TLabel* label)
{
    label->SetCaption("");
    label->SetColor(clBtnFace);
}
