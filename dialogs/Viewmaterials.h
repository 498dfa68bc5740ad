#pragma once
// The material list window: the manager of the materials (modeless) and the
// picker of the mixture editor (modal, the list alone).
#include "dialogs/ListWindow.h"

class TViewMaterialsForm : public TListWindowOf<vorn::Material> {
public:
    explicit TViewMaterialsForm(TComponent* owner = nullptr);
    ~TViewMaterialsForm() override;

    TListBox* MaterialsListBox = nullptr;  // the list box of the shared window

    void FormShow(TObject* Sender) override;
    void AddButtonClick(TObject* Sender) override;
    void EditButtonClick(TObject* Sender) override;
    void OKButtonClick(TObject* Sender) override;
    void MaterialsListBoxDblClick(TObject* Sender);

    // The picker: preselects `preselect`, shows the list alone modally and returns
    // the chosen material (the preselection when closed by the close box; null when
    // none). An open manager is hidden meanwhile and comes back afterwards.
    vorn::Material* Pick(vorn::Material* preselect);

    vorn::Material* picked = nullptr;  // before showing: the preselection; after OK: the choice
    bool manage = true;                // manager (buttons shown) or picker

protected:
    // A material a computed mixture is made of stays.
    bool MayDelete(std::size_t i) override;
    void Forget(vorn::Material* material) override;
};

extern TViewMaterialsForm* ViewMaterialsForm;
