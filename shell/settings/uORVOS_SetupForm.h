#pragma once

#include "database/SharedSettingsText.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class HtmlLabel;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class TMultiEdit;
class TMultiFiltr;
class TXiButton;

// The administrator's editor of the settings: company texts, users and
// automatic login, file resources and rates, part prices and the storage
// rack, purchase-order texts, terminal modes and the forum. Settings of the
// database are shared by every workstation; those marked "UL" belong to this
// copy of the program (its settings file). The window shows the settings as
// stored when it opens; OK writes the shared keys the user changed over what
// is stored then, and reloads orvo_set; Cancel saves nothing.
class TORVOS_SetupForm : public QDialog {
    Q_OBJECT
public:
    // The days the event history may show (SpinEdit1); OK refuses a count
    // outside them by the field's name.
    static constexpr int DayCountMin = 2;
    static constexpr int DayCountMax = 999;

    explicit TORVOS_SetupForm(QWidget* parent = nullptr);

    void FormCreate();
    // OK: a save that fails says why and leaves the window open as it was.
    void XiButton1Click();
    void XiButton2Click();
    void HTMListBox1Click();
    void MultiEdit_zasobyButtonClick();
    void MultiFiltr1B1Click();
    void MultiFiltr2B1Click();
    void MultiFiltr3B1Click();
    void XiButton3Click();
    void XiButton4Click();
    // The texts of the risk assessment, in the asset register's window.
    void XiButton5Click();
    void autologin_state();

    int Tag = 0;
    DatabaseSettings s_ini; // the database-wide settings as stored when the window opened
    QString zzasoby;        // the resource folder shown at opening

    QListWidget* HTMListBox1;
    QTabWidget* AdvPageControl1;
    HtmlLabel* HTMLabel1;
    TXiButton* XiButton1;
    TXiButton* XiButton2;

    // Company name and footer.
    QLineEdit* Edit_nazwa;
    QLineEdit* Edit_nazwa1;
    QLineEdit* Edit_nazwa2;
    QLineEdit* Edit_nazwa3;
    QLineEdit* Edit_nazwa4;
    QLineEdit* Edit_stopka;
    QCheckBox* CheckBox_ci;
    // Users.
    TXiButton* XiButton3;
    TXiButton* XiButton4;
    QLabel* Label_autologin;
    HtmlLabel* HTMLabel2;
    QCheckBox* CheckBox_bhasla;
    HtmlLabel* HTMLabel3;
    // Resources, rates.
    TMultiEdit* MultiEdit_zasoby;
    QCheckBox* CheckBox2;
    QDoubleSpinBox* AdvSpinEdit2;
    QLineEdit* Edit_pp;
    // Parts.
    QComboBox* ComboBox_2cm;
    QLineEdit* Edit_c1u;
    QLineEdit* Edit_c2u;
    QLineEdit* Edit_c2n;
    QComboBox* ComboBox_2cop;
    QDoubleSpinBox* AdvSpinEdit1;
    QSpinBox* SpinEdit_cg1;
    QSpinBox* SpinEdit_cg2;
    QSpinBox* SpinEdit_cg3;
    QSpinBox* SpinEdit_cg4;
    QSpinBox* SpinEdit_cg5;
    QCheckBox* CheckBox_c_r;
    QLineEdit* Edit_c_r_file;
    QDoubleSpinBox* AdvSpinEdit_bcd;
    // Purchases.
    QLineEdit* Edit_pl1;
    QLineEdit* Edit_pl2;
    QLineEdit* Edit_pl3;
    QLineEdit* Edit_pl4;
    QLineEdit* Edit_pu1;
    QLineEdit* Edit_pu2;
    QLineEdit* Edit_pu3;
    QLineEdit* Edit_ZPD;
    QLineEdit* Edit_ZSP;
    QLineEdit* Edit_ZWT;
    QCheckBox* CheckBox_zask;
    // Terminal.
    QCheckBox* CheckBox1;
    TMultiFiltr* MultiFiltr1;
    TMultiFiltr* MultiFiltr2;
    TMultiFiltr* MultiFiltr3;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QSpinBox* SpinEdit1;
    QCheckBox* CheckBox_tpm;
    QCheckBox* CheckBox_tpm_f123;
    // Other.
    TXiButton* XiButton5;
    QCheckBox* CheckBox_foff;

private:
    void buildPages();
    void loadControls();
    // The database-wide keys this window owns with the controls' values, as
    // the settings text holds them.
    IniFile databaseKeys() const;
    // Writes the database's keys changed in this window; false (after saying
    // why) when refused, or when another workstation saved one of them since
    // the window opened.
    bool saveDatabaseSettings();
    // Writes this installation's keys; false (after saying why) when a file
    // could not be written.
    bool saveInstallationSettings();

    IniFile shownKeys; // databaseKeys() as the window opened
};

// A folder setting as stored: ending with the separator, so that a stored path
// joins straight onto it; an empty one (no folder) stays empty.
QString FolderSetting(const QString& typed);

// Opens the settings window modally over parent; true when it saved.
bool ShowSetupForm(QWidget* parent = nullptr);
