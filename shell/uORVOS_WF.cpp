#include "uORVOS_WF.h"

#include "settings/uORVOS_Setup.h"
#include "util/FormatSettings.h"
#include "util/uKVXL.h"

#include <QHash>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<TORVOS_MFactory> orvo_wf;

namespace {

// One desktop slot: its panel class, the tab's caption (a marker the tab host
// resolves, or plain text) and its picture in the tab image list.
struct DesktopSlot {
    int nr;
    const char* className;
    const char* caption;
    int image;
};

// The office desktop in docking order; slot 6, the forum, only when it is on.
constexpr DesktopSlot kOfficeSlots[] = {
    {1, "TORVOS_D_Menu", "Aktywne menu^L400", 15},
    {2, "TORVOS_D_CAL", "Kalendarz - miesiąc^L401", 36},
    {3, "TORVOS_D_CALYEAR", "Kalendarz - rok^L405", 36},
    {4, "TORVOS_D_Table", "W toku / oczekujące^L402", 14},
    {5, "TORVOS_D_TPM", "  TPM/AM  ", 77},
    {6, "TORVOS_D_Forum", "Forum^L403", 35},
};
constexpr int kForumSlot = 6;
// A shop-floor terminal shows one panel in slot 5.
constexpr DesktopSlot kTpmTerminalSlot{5, "TORVOS_D_TPM", "TPM/AM", 77};
constexpr DesktopSlot kTerminalSlot{5, "TORVOS_D_Terminal", "Terminal^L404", 15};

QHash<QString, TFormClass>& panelClasses()
{
    static QHash<QString, TFormClass> classes;
    return classes;
}

// A slot whose panel class no module brought in stays unregistered and
// answers no command.
void registerSlot(TKVX_WF& wf, const DesktopSlot& slot)
{
    const auto fc = DesktopPanelClass(QString::fromLatin1(slot.className));
    if (fc) wf.RegisterW(slot.nr, *fc, QString::fromUtf8(slot.caption));
}

} // namespace

void RegisterDesktopPanelClass(const QString& className, const TFormClass& FC)
{
    panelClasses().insert(className, FC);
}

std::optional<TFormClass> DesktopPanelClass(const QString& className)
{
    const auto it = panelClasses().constFind(className);
    if (it == panelClasses().cend()) return std::nullopt;
    return *it;
}

void TORVOS_MFactory::Init()
{
    WF = std::make_unique<TKVX_WF>(PGC);
    WF->PGCBindEvent();

    for (quint8 m = 1; m <= 12; ++m)
        FormatSettings.LongMonthNames[m - 1] = myTime->MonthAsStr(m);

    if (orvo_set->tpm_terminal_use || orvo_set->tm_use) {
        const DesktopSlot& slot = orvo_set->tpm_terminal_use ? kTpmTerminalSlot : kTerminalSlot;
        registerSlot(*WF, slot);
        if (WF->L[size_t(slot.nr)].use) WF->DockW(slot.nr, slot.image);
        return;
    }
    for (const DesktopSlot& slot : kOfficeSlots)
        registerSlot(*WF, slot);
    for (const DesktopSlot& slot : kOfficeSlots)
        if (WF->L[size_t(slot.nr)].use && (slot.nr != kForumSlot || !orvo_set->forum_off))
            WF->DockLater(slot.nr, slot.image);
}

void TORVOS_MFactory::commandRange(int first, int last, const QString& cmd)
{
    // A slot without a window answers -1; nobody reads the answers.
    for (int nr = first; nr <= last; ++nr)
        WF->CommandNr(nr, cmd, 0, 0);
}

void TORVOS_MFactory::restartCount()
{
    dt_refresh = QDateTime::currentDateTime();
    dt_count = 0;
}

void TORVOS_MFactory::start()
{
    commandRange(1, 100, u"start"_s);
}

void TORVOS_MFactory::Init_end()
{
    WF->PCChange();
}

void TORVOS_MFactory::LoginLogout()
{
    commandRange(1, 10, u"login"_s);
}

void TORVOS_MFactory::allRefresh()
{
    WF->AllRefreshGo();
    restartCount();
}

void TORVOS_MFactory::timeRefresh()
{
    commandRange(0, 100, u"time_refresh"_s);
    WF->PCChange();
    restartCount();
}

void TORVOS_MFactory::Close()
{
    if (WF) WF->closeAll();
}

void CreateModuleFactory()
{
    if (!orvo_wf) orvo_wf = std::make_unique<TORVOS_MFactory>();
}
