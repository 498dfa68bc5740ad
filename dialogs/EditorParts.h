#pragma once
// Pieces the material and mixture editors share.
#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/StdCtrls.h"

// A label at (left, top); `symbol` sets it in the Symbol font (the Greek letters).
TLabel* MakeLabel(TWinControl* parent, int left, int top, const std::string& caption, bool symbol = false,
                  int height = -11);

// Adding offers Storno beside OK; editing leaves OK alone, in the middle.
void PlaceOKButtons(TBitBtn* ok, TBitBtn* storno, bool adding);

// Takes back an object the editor appended to an owning list: the last element,
// as nothing else appends while the editor is modal; searched for otherwise.
template <class T>
void TakeOutOfList(std::vector<T*>& list, T* object)
{
    if (!list.empty() && list.back() == object)
        list.pop_back();
    else
        list.erase(std::remove(list.begin(), list.end(), object), list.end());
}
