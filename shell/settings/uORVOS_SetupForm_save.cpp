// The settings window's values: shown from the settings at opening, written
// on OK where each belongs.
#include "core/uKVX_CORE.h"
#include "core/uKVX_CORE_config.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "look/controls/StoredSpin.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/text/MiniHtml.h"
#include "settings/uORVOS_Setup.h"
#include "settings/uORVOS_SetupForm.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A stored index outside the list shows its first entry.
void setIndex(QComboBox* cb, int index)
{
    // QComboBox takes an index outside its list as no selection, and currentIndex would then
    // return -1, which the save methods would store. With three entries, 2 stays 2 while 3 and -1
    // both become 0.
    cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : 0);
}

// Gathers one file's keys and writes them in one go, so that a program ended
// halfway through a save leaves the file either as it was or whole.
class FileWriter {
public:
    // The file is borrowed, not owned, and may be null. A null file matters once something has
    // been gathered for it: write then returns false.
    explicit FileWriter(IniFile* ini) : m_ini(ini) {}

    // Like the three methods below it, this touches memory only. The file itself stays unchanged
    // until write.
    void str(const QString& section, const QString& key, const QString& value)
    {
        m_values.writeString(section, key, value);
    }
    void boolean(const QString& section, const QString& key, bool value)
    {
        m_values.writeBool(section, key, value);
    }
    void integer(const QString& section, const QString& key, int value)
    {
        m_values.writeInteger(section, key, value);
    }
    void number(const QString& section, const QString& key, double value)
    {
        m_values.writeFloat(section, key, value);
    }
    // Writes what was gathered; true when there was nothing to write.
    bool write() const { return m_values.sections().isEmpty() || (m_ini && m_ini->writeValues(m_values)); }
    // Names the file for the failure message; empty when there is no file object.
    QString fileName() const { return m_ini ? m_ini->fileName() : QString(); }

private:
    IniFile* m_ini;
    // Keys waiting for write. Keys of the file that are not gathered here are not this class's
    // concern.
    IniFile m_values;
};

// A key's value in a settings text; none when the key is not there.
std::optional<QString> storedValue(const IniFile& ini, const QString& section, const QString& key)
{
    // Telling an absent key from one stored as empty text matters to the conflict check in
    // saveDatabaseSettings, which compares the two states of a key.
    if (!ini.valueExists(section, key)) return std::nullopt;
    return ini.readString(section, key);
}

} // namespace

// The spaces around the typed text go first, so " /srv/docs " becomes "/srv/docs/", "/srv/docs/"
// stays as it is, and a text of spaces alone becomes empty instead of "/".
QString FolderSetting(const QString& typed)
{
    const QString folder = typed.trimmed();
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// Reads the stored settings into s_ini, interprets them through a temporary TORVO_SetupClass so
// that orvo_set stays untouched, fills the controls and finally takes shownKeys from them. A new
// database-wide setting needs a line here and one in databaseKeys, with the same section and key
// that ReadSettings reads.
void TORVOS_SetupForm::loadControls()
{
    // Kept for the life of the window: saveDatabaseSettings compares the text stored at OK with
    // this copy to notice a save made elsewhere.
    s_ini = ReadDatabaseSettings(KVX->DB->BaseDataBase.get());
    const IniFile& db = s_ini.ini;
    // What is stored now, not the copy read at start-up: another workstation
    // may have saved since.
    TORVO_SetupClass set;
    set.ReadSettings(db);

    CheckBox_bhasla->setChecked(db.readBool(u"ha"_s, u"ha_out"_s, false));
    Edit_nazwa->setText(db.readString(u"names"_s, u"fn1"_s));
    Edit_nazwa1->setText(set.snazwa_firmy1);
    Edit_nazwa2->setText(set.snazwa_firmy2);
    Edit_nazwa3->setText(set.snazwa_firmy3);
    Edit_nazwa4->setText(set.snazwa_firmy4);
    Edit_stopka->setText(db.readString(u"names"_s, u"stopka1"_s));
    CheckBox_ci->setChecked(set.ci_off);

    const IniFile* inst = KVX->CFG->A.AppIniFile.get();
    // Without an installation file the folder shows as empty. The text is kept as stored, perhaps
    // without its final separator, so later comparisons pass it through FolderSetting.
    zzasoby = inst ? inst->readString(u"zsp"_s, u"path"_s) : QString();
    MultiEdit_zasoby->writevstring(zzasoby);
    // Numbers shown with ShowStored are read back with StoredValue when saving; keep the two
    // paired for each control.
    ShowStored(AdvSpinEdit2, set.koszt_gp);
    Edit_pp->setText(set.d_potwierdzenieP);

    // A mode outside the list shows entry 0, yet the stored number survives an OK that leaves this
    // box alone: shownKeys also holds 0, so the key does not count as changed.
    setIndex(ComboBox_2cm, set.cena2_mode);
    Edit_c1u->setText(set.cena1_unit);
    Edit_c2u->setText(set.cena2_unit);
    Edit_c2n->setText(set.cena2_nazwa);
    // Any operator but 0 multiplies.
    ComboBox_2cop->setCurrentIndex(set.cena_przelicznik_op != 0 ? 1 : 0);
    ShowStored(AdvSpinEdit1, set.cena_przelicznik);
    ShowStored(SpinEdit_cg1, set.cg1);
    ShowStored(SpinEdit_cg2, set.cg2);
    ShowStored(SpinEdit_cg3, set.cg3);
    ShowStored(SpinEdit_cg4, set.cg4);
    ShowStored(SpinEdit_cg5, set.cg5);
    CheckBox_c_r->setChecked(set.regal);
    Edit_c_r_file->setText(set.regal_file);
    ShowStored(AdvSpinEdit_bcd, set.parts_barcode_dev);

    Edit_pl1->setText(set.zakupy_pl1);
    Edit_pl2->setText(set.zakupy_pl2);
    Edit_pl3->setText(set.zakupy_pl3);
    Edit_pl4->setText(set.zakupy_pl4);
    Edit_pu1->setText(set.zakupy_u1);
    Edit_pu2->setText(set.zakupy_u2);
    Edit_pu3->setText(set.zakupy_u3);
    Edit_ZPD->setText(set.zakupy_nrp);
    Edit_ZSP->setText(set.zakupy_mp);
    Edit_ZWT->setText(set.zakupy_waluta);
    CheckBox_zask->setChecked(set.zakupy_ask);

    CheckBox1->setChecked(set.tm_use);
    setIndex(ComboBox1, set.tm_f1_mode);
    setIndex(ComboBox2, set.tm_f2_mode);
    setIndex(ComboBox3, set.tm_f3_mode);
    MultiFiltr1->set_filtr(set.tm_f1_name, set.tm_f1_id);
    MultiFiltr2->set_filtr(set.tm_f2_name, set.tm_f2_id);
    MultiFiltr3->set_filtr(set.tm_f3_name, set.tm_f3_id);
    CheckBox3->setChecked(set.tm_no_zae);
    CheckBox4->setChecked(set.tm_no_print);
    CheckBox5->setChecked(set.tm_no_potwierdzenie);
    CheckBox6->setChecked(set.tm_no_potwierdzenieP);
    SpinEdit1->setValue(set.tm_day);
    CheckBox_tpm->setChecked(set.tpm_terminal_use);
    CheckBox_tpm_f123->setChecked(set.tpm_f123);

    CheckBox_foff->setChecked(set.forum_off);
    // Must stay last, after every control is filled. The snapshot comes from the controls and not
    // from the stored text, so a value that a control shows differently from how it was stored is
    // not taken for the user's change.
    shownKeys = databaseKeys();
}

// Checks the day count, saves the database keys, then the installation keys, and closes the window
// only when both saves succeed. Each early return leaves it open with the typed values still in
// the controls.
void TORVOS_SetupForm::XiButton1Click()
{
    // Takes over a number still being typed, so that value() below gives what the field shows.
    SpinEdit1->interpretText();
    // Both limits are accepted: 2 and 999 pass, 1 and 1000 are refused. The test runs before any
    // write, so a refusal changes nothing.
    if (SpinEdit1->value() < DayCountMin || SpinEdit1->value() > DayCountMax) {
        ShowMessage(MessageKind::Stop,
                    u"Pole „%1” ma %2, a przyjmuje od %3 do %4.<br>Popraw je, zanim zapiszesz."_s.arg(
                        MiniHtml::Escape(SpinEdit1->accessibleName()), SpinEdit1->text(),
                        QString::number(DayCountMin), QString::number(DayCountMax)));
        return;
    }
    // The database first: when it refuses, nothing at all has been written.
    if (!saveDatabaseSettings() || !saveInstallationSettings()) return;
    // Runs after both saves, so that the settings in use are reloaded from what has just been
    // written.
    orvo_set->GetData();
    Tag = 10;
    accept();
}

// The one list of database-wide keys this window may write. It is called at opening for shownKeys
// and again at OK; since both calls turn the values into text in the same way, an untouched
// control yields equal text and a plain comparison finds the changes. A key left out here is never
// saved to the database by this window.
IniFile TORVOS_SetupForm::databaseKeys() const
{
    IniFile ini;
    ini.writeBool(u"ha"_s, u"ha_out"_s, CheckBox_bhasla->isChecked());
    ini.writeString(u"names"_s, u"fn1"_s, Edit_nazwa->text());
    ini.writeString(u"names"_s, u"fsn1"_s, Edit_nazwa1->text());
    ini.writeString(u"names"_s, u"fsn2"_s, Edit_nazwa2->text());
    ini.writeString(u"names"_s, u"fsn3"_s, Edit_nazwa3->text());
    ini.writeString(u"names"_s, u"fsn4"_s, Edit_nazwa4->text());
    ini.writeString(u"names"_s, u"stopka1"_s, Edit_stopka->text());
    ini.writeString(u"ph"_s, u"fp1"_s, Edit_pl1->text());
    ini.writeString(u"ph"_s, u"fp2"_s, Edit_pl2->text());
    ini.writeString(u"ph"_s, u"fp3"_s, Edit_pl3->text());
    ini.writeString(u"ph"_s, u"fp4"_s, Edit_pl4->text());
    ini.writeString(u"ph"_s, u"u1"_s, Edit_pu1->text());
    ini.writeString(u"ph"_s, u"u2"_s, Edit_pu2->text());
    ini.writeString(u"ph"_s, u"u3"_s, Edit_pu3->text());
    ini.writeString(u"ph"_s, u"nrp"_s, Edit_ZPD->text());
    ini.writeString(u"ph"_s, u"mp"_s, Edit_ZSP->text());
    ini.writeString(u"ph"_s, u"wt"_s, Edit_ZWT->text());
    ini.writeBool(u"ph"_s, u"ask"_s, CheckBox_zask->isChecked());
    ini.writeInteger(u"cp"_s, u"c2m"_s, ComboBox_2cm->currentIndex());
    ini.writeString(u"cp"_s, u"c1p"_s, Edit_c1u->text());
    ini.writeString(u"cp"_s, u"c2p"_s, Edit_c2u->text());
    ini.writeString(u"cp"_s, u"c2n"_s, Edit_c2n->text());
    ini.writeFloat(u"cp"_s, u"prz"_s, StoredValue(AdvSpinEdit1));
    ini.writeInteger(u"cp"_s, u"przo"_s, ComboBox_2cop->currentIndex());
    ini.writeInteger(u"cp"_s, u"cg1"_s, StoredValue(SpinEdit_cg1));
    ini.writeInteger(u"cp"_s, u"cg2"_s, StoredValue(SpinEdit_cg2));
    ini.writeInteger(u"cp"_s, u"cg3"_s, StoredValue(SpinEdit_cg3));
    ini.writeInteger(u"cp"_s, u"cg4"_s, StoredValue(SpinEdit_cg4));
    ini.writeInteger(u"cp"_s, u"cg5"_s, StoredValue(SpinEdit_cg5));
    ini.writeFloat(u"pmrm"_s, u"koszth"_s, StoredValue(AdvSpinEdit2));
    ini.writeString(u"pmrm"_s, u"pp_name"_s, Edit_pp->text());
    return ini;
}

// Compares three states of each key: as shown at opening, as typed, and as stored at the moment of
// saving. True means that the installation's keys may be saved next, even if there was nothing to
// write here.
bool TORVOS_SetupForm::saveDatabaseSettings()
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    // Without a database there is nothing to save here; true lets the installation's settings
    // still be written.
    if (!db) return true;
    const IniFile typed = databaseKeys();
    // The callback below returns false both when nothing changed and when it met a conflict; this
    // flag tells the two apart afterwards.
    bool savedElsewhere = false;
    const SettingsChange change = ChangeDatabaseSettingsIf(*db, [&](IniFile& now) {
        // Only the keys changed in this window are written, over the text as
        // stored now: another workstation's later save of other keys stays.
        bool changed = false;
        for (const QString& section : typed.sections())
            for (const QString& key : typed.keys(section)) {
                const QString value = typed.readString(section, key);
                // Skipped before the conflict test, so another workstation's save of a key
                // untouched here is neither reported nor overwritten.
                if (value == shownKeys.readString(section, key)) continue;
                // Read from the text as stored now, which may be newer than s_ini.
                const std::optional<QString> stored = storedValue(now, section, key);
                // Say the window opened with "PLN" and the user typed "EUR". If "PLN" is still
                // stored, "EUR" is written; if "USD" is stored now, the save is refused; if "EUR"
                // is already there, the values agree and it goes on. The last case also lets OK be
                // pressed again after the database part succeeded and the installation's file
                // failed.
                if (stored != storedValue(s_ini.ini, section, key) && stored != value) {
                    savedElsewhere = true;
                    // One conflict refuses the whole save, including changed keys already put into
                    // now, so the window's values are not stored in part.
                    return false;
                }
                now.writeString(section, key, value);
                changed = true;
            }
        return changed;
    });
    // A positive number is the line at which the stored settings text could not be understood; the
    // message names it.
    if (change.badLine > 0) {
        ShowMessage(MessageKind::Warning,
                    MalformedSettingsText(change.badLine, u"Ustawienia nie zostały zapisane."_s));
        return false;
    }
    // The error is optional and may be dereferenced only inside this test.
    if (change.error) {
        ShowMessage(MessageKind::Warning,
                    u"<b>Ustawienia nie zostały zapisane</b><br><br>"_s + SaveFailureText(*change.error));
        return false;
    }
    if (savedElsewhere) {
        ShowMessage(
            MessageKind::Warning,
            u"<b>Ustawienia nie zostały zapisane</b><br><br>Ustawienia zmienione w tym oknie zostały po "
            u"jego otwarciu zmienione na innym stanowisku.<br>Zamknij okno i otwórz je ponownie, aby "
            u"zobaczyć zmiany."_s);
        return false;
    }
    return true;
}

// Gathers the keys first and touches the files only in the last loop. Unlike the database's keys,
// these are written whether changed or not; the exception is the folder in zasoby, which is
// written only after a change.
bool TORVOS_SetupForm::saveInstallationSettings()
{
    const TKVX_ConfigAfter& A = KVX->CFG->A;
    FileWriter inst(A.AppIniFile.get());
    // In a local installation nothing is gathered here, and its write then succeeds without
    // needing a file.
    FileWriter serverFile(A.SerwerIni.get());
    // A local installation keeps the folder the program uses in its own file.
    FileWriter& server = A.network ? serverFile : inst;
    inst.boolean(u"set"_s, u"dci"_s, CheckBox_ci->isChecked());
    inst.boolean(u"set"_s, u"regal"_s, CheckBox_c_r->isChecked());
    inst.str(u"set"_s, u"regalf"_s, Edit_c_r_file->text());

    // Both sides of the comparison below go through FolderSetting, so a stored "/srv/docs" and a
    // typed "/srv/docs/" count as the same folder.
    const QString folder = FolderSetting(MultiEdit_zasoby->vString());
    inst.str(u"zsp"_s, u"path"_s, folder);
    // The folder the program uses changes only when the user changed it here.
    if (folder != FolderSetting(zzasoby)) server.str(u"zasoby"_s, u"folder"_s, folder);

    // The order of the rows is the number in the key names: the first row belongs to f1, the third
    // to f3.
    const struct {
        TMultiFiltr* filter;
        QComboBox* mode;
    } filters[] = {{MultiFiltr1, ComboBox1}, {MultiFiltr2, ComboBox2}, {MultiFiltr3, ComboBox3}};
    // For n = 2 the second row is taken and f2_name, f2_ID and f2_mode are written. A further row
    // needs a higher bound here.
    for (int n = 1; n <= 3; ++n) {
        const auto& f = filters[n - 1];
        inst.str(u"tm"_s, u"f%1_name"_s.arg(n), f.filter->filtr_txt());
        inst.integer(u"tm"_s, u"f%1_ID"_s.arg(n), f.filter->idd);
        inst.integer(u"tm"_s, u"f%1_mode"_s.arg(n), f.mode->currentIndex());
    }
    inst.boolean(u"tm"_s, u"use"_s, CheckBox1->isChecked());
    inst.boolean(u"tm"_s, u"no_zae"_s, CheckBox3->isChecked());
    inst.boolean(u"tm"_s, u"no_print"_s, CheckBox4->isChecked());
    inst.boolean(u"tm"_s, u"no_ack"_s, CheckBox5->isChecked());
    inst.boolean(u"tm"_s, u"no_ackp"_s, CheckBox6->isChecked());
    // XiButton1Click has already checked the range and taken over the typed text.
    inst.integer(u"tm"_s, u"day"_s, SpinEdit1->value());
    inst.boolean(u"tpm"_s, u"use"_s, CheckBox_tpm->isChecked());
    inst.boolean(u"tpm"_s, u"f123"_s, CheckBox_tpm_f123->isChecked());
    inst.boolean(u"forum"_s, u"off"_s, CheckBox_foff->isChecked());
    inst.number(u"pbc"_s, u"bcd"_s, StoredValue(AdvSpinEdit_bcd));

    // Each file is written in one go, but the two are separate: when the second fails, the first
    // has already been written. The loop stops at the first failure and names that file.
    for (const FileWriter* file : {&inst, &serverFile}) {
        if (file->write()) continue;
        ShowMessage(
            MessageKind::Warning,
            u"<b>Ustawienia tej kopii programu nie zostały zapisane</b><br><br>Nie można zapisać pliku "
            u"ustawień:<br>%1"_s.arg(MiniHtml::Escape(file->fileName())));
        return false;
    }
    // Updated only after both files are written. After a failure the old folder remains, so a
    // repeated OK still sees the change and writes it again.
    zzasoby = folder;
    return true;
}
