/*
 * Edits one row of zasoby: four fields on the form, plus a picture number kept in the member ico
 * and not shown there. The constructor binds the fields to their columns through DIE. load fills
 * ico from the row, choosePath replaces it when a file is picked, and beforeSave hands it back to
 * DIE, so ico must be right before the save begins. The path helpers are static and depend on no
 * editor state.
 */
#include "side/uASSET_Zasoby_edit.h"

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/PanelButtons.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "settings/uORVOS_Setup.h"
#include "util/uKVXL.h"
#include "util/uKVXL_system.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Used for the window title and for both header texts.
constexpr int kTitlePhrase = 433;       // "Zasoby dyskowe"
constexpr int kDescriptionPhrase = 883; // "pliki, zdjęcia, foldery etc"
// "Otwieraj folder a nie plik" needs more room left of the fields than the
// editors' usual.
constexpr int kEditWidth = 520;
constexpr int kEditLeft = 180;
constexpr int kEditFieldWidth = 320;

} // namespace

// Rows 0 to 3 hold the fields and row 4 the buttons. The window's height comes from the buttons'
// bottom edge, so a field added here also has to move the rowTop(4) below.
TASSET_Zasoby_edit::TASSET_Zasoby_edit(QWidget* parent) : HeaderRowEditor(parent, u"zasoby"_s, kEditWidth)
{
    setObjectName(u"TASSET_Zasoby_edit"_s);
    setWindowTitle(slang(kTitlePhrase));
    const auto at = [this](int row, const QString& name, TMultiEditTyp kind = meString) {
        return fieldInRow(name, row, kEditLeft, kEditFieldWidth, kind);
    };

    // The picture number has no control of its own. It is registered by name so that load can read
    // it and beforeSave can set it.
    DIE->AddVint(u"ico"_s);
    MultiEdit_nazwa = at(0, u"MultiEdit_nazwa"_s);
    MultiEdit_nazwa->write_dbi_notnull(true);
    DIE->AddME(MultiEdit_nazwa, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    MultiEdit_uwagi = at(1, u"MultiEdit_uwagi"_s);
    DIE->AddME(MultiEdit_uwagi, u"uwagi"_s, u"Uwagi^L352"_s, QString());
    MultiEdit_path = at(2, u"MultiEdit_path"_s);
    MultiEdit_path->write_dbi_notnull(true);
    MultiEdit_path->changebvisible(true);
    DIE->AddME(MultiEdit_path, u"path"_s, u"Lokalizacja pliku^L881"_s, QString());
    connect(MultiEdit_path, &TMultiEdit::OnButtonClick, this, &TASSET_Zasoby_edit::choosePath);
    MultiEdit_ofolder = at(3, u"MultiEdit_ofolder"_s, meBool);
    DIE->AddME(MultiEdit_ofolder, u"ofolder"_s, u"Otwieraj folder a nie plik^L882"_s, QString());

    // The buttons take the row under the fields, from the window's left edge.
    const int buttonsTop = rowTop(4) + 4;
    XiButton_name = forms::PanelButton(this, u"nazwa pliku jako nazwa^L884"_s, 0, alNone);
    XiButton_name->setObjectName(u"XiButton_name"_s);
    XiButton_name->move(12, buttonsTop);
    connect(XiButton_name, &QPushButton::clicked, this, &TASSET_Zasoby_edit::fileNameAsName);
    XiButton_explore = forms::PanelButton(this, u"Eksploruj katalog ZASOBY^L880"_s, 0, alNone);
    XiButton_explore->setObjectName(u"XiButton_explore"_s);
    // Placed from the first button's real right edge, because the translated caption decides how
    // wide that button is.
    XiButton_explore->move(XiButton_name->geometry().right() + 8, buttonsTop);
    // The folder is read at the click, so a setting changed while the editor is open is respected.
    connect(XiButton_explore, &QPushButton::clicked, this, [] { mySystem->execute(orvo_set->zasoby_path); });
    finishAt(XiButton_name->geometry().bottom());
}

// Compares the upper-cased last extension with the table. For "foto\Lato.jpg" FileNamePart gives
// "Lato.jpg", the suffix becomes "JPG" and the result is 6; a name without a dot gives 0.
int TASSET_Zasoby_edit::IcoOfPath(const QString& path)
{
    struct Picture {
        const char16_t* extension;
        int ico;
    };
    static constexpr Picture kPictures[] = {
        {u"PDF", 2},  {u"XLS", 3}, {u"DOC", 4}, {u"DOCX", 4}, {u"ZIP", 5}, {u"RAR", 5},
        {u"7ZIP", 5}, {u"BMP", 6}, {u"JPG", 6}, {u"JPEG", 6}, {u"GIF", 6},
    };
    const QString extension = QFileInfo(FileNamePart(path)).suffix().toUpper();
    for (const Picture& p : kPictures)
        if (extension == QStringView(p.extension)) return p.ico;
    return 0;
}

// Trailing separators go first, so "foto/lato/" gives "lato". Without a separator both searches
// return -1, and -1 + 1 = 0 keeps the whole text. A path of separators alone gives an empty
// string.
QString TASSET_Zasoby_edit::FileNamePart(const QString& path)
{
    QString p = path.trimmed();
    while (p.endsWith(u'/') || p.endsWith(u'\\'))
        p.chop(1);
    return p.mid(std::max(p.lastIndexOf(u'/'), p.lastIndexOf(u'\\')) + 1);
}

void TASSET_Zasoby_edit::prepare()
{
    showHeader(slang(kTitlePhrase), slang(kTitlePhrase), slang(kDescriptionPhrase));
}

// Mode 0 is a new resource: there is no row to read, so the start values are set here. Other modes
// take ico from DIE only after the base class has loaded the row.
bool TASSET_Zasoby_edit::load()
{
    if (mode == 0) {
        MultiEdit_ofolder->writevbool(false);
        ico = 0;
        return true;
    }
    if (!FieldRowsEditor::load()) return false;
    ico = DIE->GetIntByName(u"ico"_s);
    return true;
}

void TASSET_Zasoby_edit::beforeSave()
{
    DIE->SetIntByName(u"ico"_s, ico);
}

// Fills the path field and ico together. Cancelling the dialog leaves both as they were.
void TASSET_Zasoby_edit::choosePath()
{
    const QString folder = orvo_set->zasoby_path;
    // Without the folder a chosen path would be kept relative to wherever
    // the program happens to run.
    if (folder.isEmpty()) {
        ShowMessage(MessageKind::Warning, u"Nie ustawiono katalogu ZASOBY w ustawieniach programu."_s);
        return;
    }
    QFileDialog chooser(this, slang(881), folder);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    const QString file = chooser.selectedFiles().constFirst();
    // Stored relative to the folder, so that the folder may move; a file
    // outside it gets a path that climbs out of it.
    MultiEdit_path->writevstring(QDir(folder).relativeFilePath(file));
    // Must follow each choice, since beforeSave writes ico as it stands and does not work it out
    // from the path.
    ico = IcoOfPath(file);
}

// Replaces whatever name was typed, but an empty path leaves it alone.
void TASSET_Zasoby_edit::fileNameAsName()
{
    const QString name = FileNamePart(MultiEdit_path->vString());
    if (!name.isEmpty()) MultiEdit_nazwa->writevstring(name);
}
