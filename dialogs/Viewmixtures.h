#pragma once
// The mixture list window: computed and measured mixtures in list order, with Add,
// Edit (by kind), Remove, Up and Down. Modeless.
#include "dialogs/ListWindow.h"

class TViewMixturesForm : public TListWindowOf<vorn::Mixture> {
public:
    explicit TViewMixturesForm(TComponent* owner = nullptr);
    ~TViewMixturesForm() override;

    TListBox* MixturesListBox = nullptr;  // the list box of the shared window

    void AddButtonClick(TObject* Sender) override;
    void EditButtonClick(TObject* Sender) override;
    void MixturesListBoxDblClick(TObject* Sender);
};

extern TViewMixturesForm* ViewMixturesForm;
