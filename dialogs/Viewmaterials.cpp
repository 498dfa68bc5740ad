#include "dialogs/Viewmaterials.h"

#include "app/Main.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Viewmixtures.h"
#include "model/Material.h"
#include "toolkit/Dialogs.h"

TViewMaterialsForm* ViewMaterialsForm = nullptr;

namespace {
MaterialList* Materials(GraphContext* context) { return context ? context->materials : nullptr; }
}  // namespace

TViewMaterialsForm::TViewMaterialsForm(TComponent* owner)
    : TListWindow(owner, "Zobrazit materi\xE1ly", 361, 170)
{
    MaterialsListBox = ListBox;
    OnShow = [this](TObject* s) { FormShow(s); };
    MaterialsListBox->OnDblClick = [this](TObject* s) { MaterialsListBoxDblClick(s); };
    AddButton->OnClick = [this](TObject* s) { AddButtonClick(s); };
    EditButton->OnClick = [this](TObject* s) { EditButtonClick(s); };
    RemoveButton->OnClick = [this](TObject* s) { RemoveButtonClick(s); };
    UpButton->OnClick = [this](TObject* s) { UpButtonClick(s); };
    DownButton->OnClick = [this](TObject* s) { DownButtonClick(s); };
    OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
}

TViewMaterialsForm::~TViewMaterialsForm() { DestroyComponents(); }

std::size_t TViewMaterialsForm::ObjectCount() const
{
    const MaterialList* list = Materials(context);
    return list ? list->size() : 0;
}

void* TViewMaterialsForm::ObjectAt(std::size_t i) const { return Materials(context)->at(i); }

std::string TViewMaterialsForm::ObjectText(std::size_t i) const { return Materials(context)->at(i)->ListText(); }

void TViewMaterialsForm::SwapObjects(std::size_t i)
{
    MaterialList& list = *Materials(context);
    std::swap(list.at(i), list.at(i + 1));
}

void TViewMaterialsForm::DeleteObject(std::size_t i)
{
    MaterialList& list = *Materials(context);
    vorn::Material* m = list.at(i);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    MaterialDeleted(m);
    delete m;
}

void TViewMaterialsForm::FormShow(TObject* /*Sender*/)
{
    ShowManagerButtons(manage);
    RefreshList();
    if (picked) {
        for (std::size_t i = 0; i < ObjectCount(); ++i)
            if (ObjectAt(i) == picked) {
                Select(static_cast<int>(i));
                break;
            }
    }
}

void TViewMaterialsForm::AddButtonClick(TObject* /*Sender*/)
{
    if (!EditMaterialForm)
        return;
    EditMaterialForm->material = nullptr;
    EditMaterialForm->isNew = true;
    EditMaterialForm->modalAdd = true;
    if (EditMaterialForm->ShowModal() == mrOk) {
        RefreshList();
        Select(MaterialsListBox->Count() - 1);
    }
}

void TViewMaterialsForm::EditButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    if (i < 0 || !EditMaterialForm)
        return;
    vorn::Material* m = Materials(context)->at(static_cast<std::size_t>(i));
    EditMaterialForm->material = m;
    EditMaterialForm->isNew = (m == nullptr);
    EditMaterialForm->modalAdd = false;
    EditMaterialForm->ShowModal();
    RefreshList();
    Select(i);
    if (ViewMixturesForm)
        ViewMixturesForm->RefreshList();
    RepaintGraphs(context);
}

void TViewMaterialsForm::RemoveButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    if (i < 0)
        return;
    vorn::Material* m = Materials(context)->at(static_cast<std::size_t>(i));
    if (m->IsUsedByMixture())
        ShowMessage("Tento materi\xE1l nelze odstarnit, proto\x9E" "e je sou\xE8\xE1st\xED sm\xECsi.");
    else
        DeleteObject(static_cast<std::size_t>(i));
    RefreshList();
    SelectOrLast(i);
    RepaintGraphs(context);
}

void TViewMaterialsForm::UpButtonClick(TObject* /*Sender*/) { MoveSelectedUp(); }

void TViewMaterialsForm::DownButtonClick(TObject* /*Sender*/) { MoveSelectedDown(); }

void TViewMaterialsForm::OKButtonClick(TObject* /*Sender*/)
{
    const int i = SelectedIndex();
    picked = i < 0 ? nullptr : Materials(context)->at(static_cast<std::size_t>(i));
    Close();
}

void TViewMaterialsForm::MaterialsListBoxDblClick(TObject* Sender)
{
    if (manage)
        EditButtonClick(Sender);
    else
        OKButtonClick(Sender);
}

vorn::Material* TViewMaterialsForm::Pick(vorn::Material* preselect)
{
    // One window serves both roles: an open manager steps aside for the picker and
    // comes back, with its buttons, afterwards.
    const bool managerOpen = Visible() && !Modal();
    if (managerOpen)
        Hide();
    picked = preselect;
    manage = false;
    auto reopen = [this, managerOpen] {
        if (managerOpen) {
            manage = true;
            picked = nullptr;
            Show();
        }
    };
    try {
        ShowModal();
    } catch (...) {
        picked = nullptr;
        reopen();
        throw;
    }
    vorn::Material* p = picked;
    picked = nullptr;
    reopen();
    return p;
}
