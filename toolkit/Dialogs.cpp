/*
 * Shows the program's modal dialogs: message boxes, a file chooser and a colour chooser. Each path
 * first asks seam::Active() and, if it holds, takes the answer from the seam functions and builds
 * no window. Otherwise it calls SyncAll(), sets up a Qt dialog over OwnerWindow() and runs it
 * through RunModal. The message functions all end in ShowBox, which returns a modal result. The
 * Execute methods return true on acceptance and only then store the choice, so a cancelled run
 * leaves the fields as they were.
 */
#include "toolkit/Dialogs.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "toolkit/Forms.h"
#include "toolkit/Qt_p.h"
#include "toolkit/Seam_p.h"

namespace {
// A system dialog runs as a modal window of the program, above its owner.
int RunModal(QDialog& dlg)
{
    ModalWindow up(&dlg);
    // A zero timer fires once the event loop runs, which here is inside exec(); a direct call
    // would come before the dialog is shown. With dlg as context, the call is dropped if the
    // dialog is gone first.
    QTimer::singleShot(0, &dlg, [] { StackWindows(); });
    return dlg.exec();
}
}  // namespace

namespace {
// The platform's boxes put a tab stop every eight average characters; a label
// here has none of its own, so the tabs become spaces up to the next stop
// (hair spaces make up the last pixels).
QString ExpandTabs(const QString& text, const QFont& font)
{
    if (!text.contains(QLatin1Char('\t')))
        return text;
    QFontMetrics m(font);
    // At least 1, because the stop is a divisor below.
    const int stop = std::max(1, 8 * m.averageCharWidth());
    const QChar hair(0x200A);
    const int space = m.horizontalAdvance(QLatin1Char(' '));
    // A font without the hair space gives 0, which switches off the second filling loop; at width
    // 0 that loop would never end.
    const int hairWidth = m.inFont(hair) ? m.horizontalAdvance(hair) : 0;
    // Lines are handled one by one because tab stops count from the start of each line.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QString out;
        for (QChar c : line) {
            if (c != QLatin1Char('\t')) {
                out += c;
                continue;
            }
            // Measured on the expanded text so far, so earlier tabs in the line count with their
            // full width.
            int x = m.horizontalAdvance(out);
            // The next stop strictly after x: with stop 48, x = 100 gives 144, and x = 96, already
            // on a stop, also gives 144. With spaces 5 wide, eight of them reach 140, and two hair
            // spaces 2 wide fill the rest.
            const int target = (x / stop + 1) * stop;
            while (x + space <= target) {
                out += QLatin1Char(' ');
                x += space;
            }
            while (hairWidth > 0 && x + hairWidth <= target) {
                out += hair;
                x += hairWidth;
            }
        }
        line = out;
    }
    return lines.join(QLatin1Char('\n'));
}
}  // namespace

int ShowBox(Testing::MessageKind kind, const std::string& caption, const std::string& text, unsigned buttons)
{
    if (seam::Active())
        return seam::Box(kind, caption, text, buttons);
    SyncAll();
    QMessageBox box(OwnerWindow());
    box.setWindowTitle(ToQString(caption));
    box.setText(ExpandTabs(ToQString(text), box.font()));
    box.setWindowModality(Qt::ApplicationModal);
    switch (kind) {
    case Testing::MessageKind::Notice: box.setIcon(QMessageBox::Information); break;
    case Testing::MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    case Testing::MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case Testing::MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    // Buttons not asked for stay null; the escape choice and the result mapping below rely on
    // that.
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    if (buttons & mbYes) yes = box.addButton(QMessageBox::Yes);
    if (buttons & mbNo) no = box.addButton(QMessageBox::No);
    // An empty button set still gets OK, so that the box can be answered.
    if (buttons & mbOK || !buttons) ok = box.addButton(QMessageBox::Ok);
    if (buttons & mbCancel) cancel = box.addButton(QMessageBox::Cancel);
    // Esc and the close box: No, else Cancel, else OK.
    box.setEscapeButton(no ? no : cancel ? cancel : ok ? ok : yes);
    RunModal(box);
    QAbstractButton* clicked = box.clickedButton();
    // A box closed without a click counts as its escape button: Yes and No together give mrNo.
    if (!clicked)
        clicked = box.escapeButton();
    if (clicked == yes) return mrYes;
    if (clicked == no) return mrNo;
    if (clicked == cancel) return mrCancel;
    return mrOk;
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    // Types other than the three named here are shown as a notice. The last parameter is ignored.
    Testing::MessageKind kind = type == mtConfirmation ? Testing::MessageKind::Confirmation
                                : type == mtWarning    ? Testing::MessageKind::Warning
                                : type == mtError      ? Testing::MessageKind::Error
                                                       : Testing::MessageKind::Notice;
    return ShowBox(kind, Application->Title(), msg, buttons);
}

void ShowMessage(const std::string& msg) { ShowBox(Testing::MessageKind::Notice, Application->Title(), msg, mbOK); }

// True for Yes alone; closing the box with Esc is not consent.
bool Confirm(const std::string& msg)
{
    return ShowBox(Testing::MessageKind::Confirmation, Application->Title(), msg, mbYesNo) == mrYes;
}

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

namespace {
// "text|pattern|text|pattern" -> Qt name filters. Qt takes the patterns from the
// last "(...)" of a filter and, with HideNameFilterDetails, shows what stands
// before it: so each text is shown as given, even one naming its pattern itself.
QStringList NameFilters(const std::string& filter)
{
    QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList out;
    // Takes whole pairs only: a last text without a pattern is dropped, and an empty filter string
    // gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        // "Text|*.txt;*.log" becomes "Text (*.txt *.log)", as Qt separates patterns by spaces.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns.isEmpty())
            patterns = QStringLiteral("*");
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

// Names files by their names alone: reading a file to learn its type can
// block for good (a device, a /proc entry).
class NameOnlyIcons : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    // Chooses between two stock icons, so the file's content is never opened.
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QCoreApplication::translate("QAbstractFileIconProvider", "Folder");
        if (info.suffix().isEmpty())
            return QCoreApplication::translate("QAbstractFileIconProvider", "File");
        // suffix() is what follows the last dot: "a.tar.gz" is described as "gz File".
        return QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg(info.suffix());
    }
};

// The text a name filter shows with HideNameFilterDetails: all before its last "(".
QString ShownFilter(const QString& nameFilter)
{
    // Cutting at the last bracket keeps one in the text itself: "Text (*.txt) (*.txt)" gives "Text
    // (*.txt)".
    return nameFilter.left(nameFilter.lastIndexOf(QLatin1Char('('))).simplified();
}
}

bool TOpenDialog::Execute()
{
    if (seam::Active()) {
        std::string path;
        // This path leaves filterIndex_ unchanged.
        if (!seam::File({save_, filter_, fileName_}, path))
            return false;
        fileName_ = path;
        return true;
    }
    SyncAll();
    QFileDialog dlg(OwnerWindow());
    NameOnlyIcons icons;
    dlg.setIconProvider(&icons);
    dlg.setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    dlg.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog accepts an existing file without asking, so a true result does not mean the name
    // is free.
    if (save_)
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!title_.empty())
        dlg.setWindowTitle(ToQString(title_));
    QStringList filters = NameFilters(filter_);
    if (!filters.isEmpty()) {
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        dlg.setNameFilters(filters);
        // filterIndex_ counts from 1; a value outside the list leaves the dialog's own first
        // choice.
        if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
            dlg.selectNameFilter(filters[filterIndex_ - 1]);
    }
    // Paths go through decodeName and encodeName, the file system's encoding, while the title and
    // filter use ToQString.
    if (!initialDir_.empty())
        dlg.setDirectory(QFile::decodeName(initialDir_.c_str()));
    if (!fileName_.empty())
        dlg.selectFile(QFile::decodeName(fileName_.c_str()));
    if (!defaultExt_.empty())
        dlg.setDefaultSuffix(QFile::decodeName(defaultExt_.c_str()));
    dlg.setWindowModality(Qt::ApplicationModal);
    if (RunModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    fileName_ = QFile::encodeName(dlg.selectedFiles().first()).toStdString();
    // Qt's own dialog answers with the entry as shown, a native one with the whole filter.
    QString chosen = dlg.selectedNameFilter();
    int index = static_cast<int>(filters.indexOf(chosen));
    // Runs only if the exact search gave -1, and stops at the first filter whose shown text
    // matches.
    for (int i = 0; index < 0 && i < filters.size(); ++i)
        if (ShownFilter(filters[i]) == chosen.simplified())
            index = i;
    // Back to counting from 1; no match gives 0, which is raised to 1.
    filterIndex_ = index + 1;
    if (filterIndex_ < 1)
        filterIndex_ = 1;
    return true;
}

bool TColorDialog::Execute()
{
    if (seam::Active()) {
        // Works on a copy, so a refusal cannot alter color_.
        TColor c = color_;
        if (!seam::Color(c))
            return false;
        color_ = c;
        return true;
    }
    SyncAll();
    QColorDialog dlg(ToQColor(color_), OwnerWindow());
    dlg.setWindowModality(Qt::ApplicationModal);
    if (RunModal(dlg) != QDialog::Accepted)
        return false;
    QColor c = dlg.selectedColor();
    if (!c.isValid())
        return false;
    color_ = FromQColor(c);
    return true;
}
