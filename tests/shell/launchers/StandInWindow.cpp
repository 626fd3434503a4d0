/*
 * Records how launchers treat a module window, using one dialog class registered under many window
 * names. A launch may run a build operation, which freezes a snapshot of the fields; showEvent
 * then stores a Visit, logs the showing and queues the script kept for the dialog's objectName, or
 * a plain close. Visits, events and scripts are static, so they outlive the dialogs and carry over
 * from test to test until reset() clears them.
 */
#include "launchers/StandInWindow.h"

#include "launchers/ModuleWindows.h"
#include "launchers/WindowRegistry.h"

#include <QMetaProperty>
#include <QTimer>

StandInWindow::StandInWindow(QWidget* parent) : QDialog(parent)
{
    resize(200, 100);
}

StandInWindow::~StandInWindow()
{
    events() << QStringLiteral("freed:") + objectName();
}

// Callers get the live vector, so a reference to one Visit is good only until the next showing
// makes the vector grow.
std::vector<StandInWindow::Visit>& StandInWindow::visits()
{
    static std::vector<Visit> v;
    return v;
}

QStringList& StandInWindow::events()
{
    static QStringList e;
    return e;
}

QHash<QString, std::function<void(StandInWindow&)>>& StandInWindow::scripts()
{
    static QHash<QString, std::function<void(StandInWindow&)>> s;
    return s;
}

void StandInWindow::reset()
{
    visits().clear();
    events().clear();
    scripts().clear();
}

void StandInWindow::closeWith10()
{
    Tag = 10;
    close();
}

// Copies the fields at once, so what a script writes later, such as idd_out = 77, does not show up
// in the recorded inputs. A second build replaces the first.
void StandInWindow::built(const QString& op)
{
    m_build = op;
    m_builtFields = fields();
}

// Starting at propertyOffset() leaves out what QDialog and its bases declare. A new input needs
// its Q_PROPERTY line, or it is missing from the map.
QVariantMap StandInWindow::fields() const
{
    QVariantMap map;
    const QMetaObject* meta = metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        map.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(this));
    return map;
}

void StandInWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    visits().push_back({objectName(), m_build, m_build.isEmpty() ? fields() : m_builtFields, parentWidget()});
    events() << QStringLiteral("shown:") + objectName();
    // value() yields an empty function for an unknown name and adds no entry, as operator[] would.
    const auto script = scripts().value(objectName());
    // The zero timer lets the showing finish before the script may close the dialog. With this as
    // context the call is dropped if the dialog dies first, and the script is captured by copy, so
    // clearing scripts() meanwhile does no harm.
    QTimer::singleShot(0, this, [this, script] {
        if (script)
            script(*this);
        else
            close();
    });
}

void RegisterStandIns(TWindowRegistry& windows)
{
    using namespace ModuleWindow;
    // A name in neither list is registered with the plain Window contract.
    const QStringList editors{TEV_ExMd, TEV_OST, TEV_Harmonogram_Edit, TEV_EHAR_CFP, TEV_ZA, TEV_ZAE};
    const QStringList pickers{TASSET_Form_GET, TASSET_Zasoby, TEV_PP_Form, TEV_Harmonogram};
    for (const QString& name : BuiltWindowsTheShellOpens()) {
        const WindowContract contract = editors.contains(name)   ? WindowContract::Editor
                                        : pickers.contains(name) ? WindowContract::Picker
                                                                 : WindowContract::Window;
        windows.Register<StandInWindow>(qPrintable(name), contract);
    }
}

// The launcher test compares this list with the windows reached, in both directions: a name added
// here needs a launcher in everyLauncher(), and a newly opened window needs its name here.
QStringList BuiltWindowsTheShellOpens()
{
    return {ModuleWindow::TASSET_Form,
            ModuleWindow::TASSET_Form_GET,
            ModuleWindow::TASSET_QInfo,
            ModuleWindow::TASSET_TYP,
            ModuleWindow::TASSET_Zasoby,
            ModuleWindow::TFIRMY_Form,
            ModuleWindow::TASSET_Dokuments,
            ModuleWindow::TASSET_Wzory,
            ModuleWindow::TASSET_Counters,
            ModuleWindow::TASSET_Counters_Hist,
            ModuleWindow::TSAFETY_AC_Form,
            ModuleWindow::TPERSONEL_UM_Form,
            ModuleWindow::TSAFETY_FEMA_Form,
            ModuleWindow::TASSET_AT,
            ModuleWindow::TASSET_HAR_Analist,
            ModuleWindow::TASSET_METER_Form,
            ModuleWindow::TTOOLS_Form,
            ModuleWindow::TEV_Info,
            ModuleWindow::TEV_legend,
            ModuleWindow::TEV_ExMd,
            ModuleWindow::TEV_OST,
            ModuleWindow::TEV_ZA,
            ModuleWindow::TEV_ZAE,
            ModuleWindow::TEV_LogOP,
            ModuleWindow::TEV_ZA_Form,
            ModuleWindow::TEV_ZAE_Form,
            ModuleWindow::TEV_PP_Form,
            ModuleWindow::TEV_Historia,
            ModuleWindow::TEV_Harmonogram,
            ModuleWindow::TEV_EHAR_CFP,
            ModuleWindow::TEV_Harmonogram_Edit,
            ModuleWindow::TEV_Harmonogram_grafik,
            ModuleWindow::TEV_PdM,
            ModuleWindow::TEV_IC_Form,
            ModuleWindow::TREPORTS_Host,
            ModuleWindow::TORVOS_Pilne,
            ModuleWindow::TPARTS_Form,
            ModuleWindow::TPARTS_LogView,
            ModuleWindow::TPARTS_RC_Get,
            ModuleWindow::TPARTS_Repozytorium,
            ModuleWindow::TPROJECT_form,
            ModuleWindow::TPARTS_Purchase_firm,
            ModuleWindow::TPARTS_SZ_Preview,
            ModuleWindow::TPARTS_RaportRC,
            ModuleWindow::TPARTS_RaportRC2,
            ModuleWindow::TPARTS_ARC,
            ModuleWindow::TMiniMail_form,
            ModuleWindow::TMiniMail_Edit,
            ModuleWindow::TMMForum_edit};
}
