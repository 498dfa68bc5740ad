#pragma once
// The material list window: the manager of the materials (modeless) and the
// picker of the mixture editor (modal, the list alone).
#include "dialogs/ListWindow.h"

namespace vorn {
class Material;
}

class TViewMaterialsForm : public TListWindow {
public:
    explicit TViewMaterialsForm(TComponent* owner = nullptr);
    ~TViewMaterialsForm() override;

    TListBox* MaterialsListBox = nullptr;  // the list box of the shared window

    void FormShow(TObject* Sender);
    void AddButtonClick(TObject* Sender);
    void EditButtonClick(TObject* Sender);
    void RemoveButtonClick(TObject* Sender);
    void UpButtonClick(TObject* Sender);
    void DownButtonClick(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void MaterialsListBoxDblClick(TObject* Sender);

    // The picker: preselects `preselect`, shows the list alone modally and returns
    // the chosen material (the preselection when closed by the close box; null when
    // none). An open manager is hidden meanwhile and comes back afterwards.
    vorn::Material* Pick(vorn::Material* preselect);

    vorn::Material* picked = nullptr;  // before showing: the preselection; after OK: the choice
    bool manage = true;                // manager (buttons shown) or picker

protected:
    std::size_t ObjectCount() const override;
    void* ObjectAt(std::size_t i) const override;
    std::string ObjectText(std::size_t i) const override;
    void SwapObjects(std::size_t i) override;
    void DeleteObject(std::size_t i) override;
};

extern TViewMaterialsForm* ViewMaterialsForm;
