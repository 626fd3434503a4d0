// The right flags of the logged-in user.
#include "core/uKVX_CORE.h"
#include "settings/uORVOS_Setup.h"

namespace {

// Profiles as the flags count them (stored number + 1).
constexpr int kAdministrator = 1;
// within() tests ranges of these numbers, so their order matters. Number 5 has no name here and
// falls outside the ranges used below, apart from the checks that ignore the profile.
constexpr int kChief = 2;
constexpr int kWorker1 = 3;
constexpr int kWorker2 = 4;
constexpr int kAccountant = 6;
constexpr int kProductionChief = 7;
constexpr int kOperator = 8;

// Both ends belong to the range.
bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// Recomputes the flags from the current user, so it has to run again whenever that user, the
// profile or the rights change.
void TORVO_SetupClass::SetUprawnienia()
{
    const TKVX_USR& usr = *KVX->USR;
    const bool zl = usr.CU.zalogowany;
    const auto R = [&usr](int nr) { return usr.TUNR(nr); };

    U.zalogowany = zl;
    // A stored profile of 2 becomes 3, the first worker.
    U.profil = quint8(usr.CU.profil + 1);
    const int profil = U.profil;
    U.isAdmin = profil == kAdministrator && zl;
    // A stored profile of -1 (none chosen) wraps to 0: no profile, no chief's rights.
    U.isAdminS = within(profil, kAdministrator, kChief) && zl;
    // Gives a logged-in administrator or chief the flag whatever x says. It reads U.isAdminS when
    // called, so that flag must be set first.
    const auto admini = [this](bool x) { return x || U.isAdminS; };
    const bool worker = within(profil, kWorker1, kWorker2);

    KVX->DIC->S.master_edit = U.isAdminS;

    U.count_set = U.isAdminS || R(24);
    U.add_za_zae = admini(R(3));
    U.add_ev = zl &&
               (within(profil, kAdministrator, kWorker2) || within(profil, kProductionChief, kOperator)) &&
               R(4);
    // No exemption for administrators here: they need right 10 too, just as add_ev needs right 4.
    U.planp_edit = zl && R(10);
    U.file_execute =
        U.isAdminS ||
        (zl && (within(profil, kAdministrator, kWorker2) || within(profil, kAccountant, kOperator)) && R(25));
    // Right 4 counts here only for profiles 3 and 4. A production chief (7) holding it gets add_ev
    // but not this flag.
    U.historia_edit = admini(worker && R(4));
    U.historia_del = admini(worker && R(5));
    U.harmonogram_edit = admini(worker && R(6));
    U.harmonogram_del = admini(worker && R(7));
    U.harmonogram_seria = admini(worker && R(8));
    U.fpotwierdzenie = admini(R(9));
    U.ppotwierdzenie = admini(R(29));
    // Right 1 works in reverse: holding it takes the reports away, except from administrators and
    // chiefs.
    U.enable_raporty = admini(!R(1));
    U.opomiarowanie_edit = admini(R(19));
    U.tools = admini(R(20));
    U.tools_har = admini(R(21));
    U.projekty = admini(R(22));
    U.safety = admini(R(23));
    U.forum = admini(R(28));
    U.parts_edit = admini(R(13));
    U.parts_delete = admini(R(14));
    U.parts_rc_add = admini(R(15));
    U.parts_rc_delete = admini(R(16));
    U.parts_i = admini(R(17));
    U.zakupy = admini(R(18));
    U.mail_odbiorca = admini(R(26));
    U.mail_nadawca = admini(R(27));
    // Derived from the two flags above, so it must follow them.
    U.mail = U.mail_odbiorca || U.mail_nadawca;
    U.asset_edit = U.isAdminS;
    U.asset_delete = U.isAdminS;
    // This flag and the next follow the right alone, even for administrators.
    U.gen_doc_gen = R(11);
    U.po_change = R(12);
    // Right 2 hides accounting data and prices, as right 1 blocks the reports.
    U.view_price = admini(!R(2));
    U.tpm_karty = admini(R(31));
    U.tpm_karty_audyt = admini(R(32));
    U.tpm_kasowanie = admini(R(33));
    U.tpm_kaizen = admini(R(36));
    U.tpm_kaizen_edit = admini(R(37));
}
