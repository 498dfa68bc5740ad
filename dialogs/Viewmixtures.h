#pragma once
// The mixture list window: computed and measured mixtures in list order, with Add,
// Edit (by kind), Remove, Up and Down. Modeless.
#include "dialogs/ListWindow.h"

namespace vorn {
class Mixture;
}

class TViewMixturesForm : public TListWindow {
public:
    explicit TViewMixturesForm(TComponent* owner = nullptr);
    ~TViewMixturesForm() override;

    TListBox* MixturesListBox = nullptr;  // the list box of the shared window

    void FormShow(TObject* Sender);
    void AddButtonClick(TObject* Sender);
    void EditButtonClick(TObject* Sender);
    void RemoveButtonClick(TObject* Sender);
    void UpButtonClick(TObject* Sender);
    void DownButtonClick(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void MixturesListBoxDblClick(TObject* Sender);

protected:
    std::size_t ObjectCount() const override;
    void* ObjectAt(std::size_t i) const override;
    std::string ObjectText(std::size_t i) const override;
    void SwapObjects(std::size_t i) override;
    void DeleteObject(std::size_t i) override;
};

extern TViewMixturesForm* ViewMixturesForm;
