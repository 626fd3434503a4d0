#pragma once

#include "FbError.h"
#include "util/ColorValue.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ImageList;
class TMultiEdit;
namespace fb {
class Database;
class Query;
class Transaction;
} // namespace fb

// The last comment and accident counts of a machine and of its machine list.
struct TTPM_cmt_counts {
    int mc = 0, mck = 0, mcck = 0; // comments of the machine in the month: all, important, Red Label
    int gc = 0, gck = 0, gcck = 0; // the same over the machine list
    QDate gw_last;                 // the list's last accident; null when none
    int gw_count = 0;              // the list's accidents
};

// Comment types.
enum class TpmCommentType : quint8 { General = 0, FromCard = 1, StateChange = 2, Request = 3 };

// One comment to insert, or the filter of a comment list.
struct TTPM_cmt_set {
    quint8 mode = 0; // TpmCommentType
    quint8 m2 = 0;   // 1: the one comment a filled card keeps
    int m_id = 0;
    int pm_id = 0; // the filled card, 0 for none
    int rok = 0, mc = 0;
    QString key; // a list filter: the machine list's ids
    QString mname;
    bool k = false;  // important
    bool ck = false; // Red Label
    bool st = false, za = false;
    QString note;
    QString card;
};

// Fill states of a card slot.
namespace TpmState {
constexpr int NotFilled = 0, OK = 1, NC = 2, P = 3, Off = 4;
}

// The TPM module's toolkit: colours, pictures, names of its coded values, the
// legend picture and the comment table. One object, TPMtool.
class TTPMtool {
public:
    TTPMtool();
    ~TTPMtool();

    TColor color_red = RGBToColor(255, 198, 198);   // state P, a ticked "NOK"
    TColor color_green = RGBToColor(121, 255, 121); // state OK, a ticked "OK"
    TColor color_off = RGBToColor(255, 234, 234);   // shifts a machine does not work
    TColor color_yellow = RGBToColor(255, 255, 0);  // state NC
    TColor color_editable = RGBToColor(255, 255, 240);
    TColor color_goedit = RGBToColor(245, 255, 240);
    QString color_red_txt = QStringLiteral("#FFC6C6");
    QString color_green_txt = QStringLiteral("#79FF79");
    QString color_yellow_txt = QStringLiteral("#FFFF00");

    // The module's pictures (see TORVOS_Res::ImageList_tpm); the image module
    // is made when it does not exist yet.
    const ImageList& Images() const;

    // Queries Q and Q2 on the main database, each with its own transaction.
    // Made on first use and again when the main database was replaced, so
    // that a window reached without the TPM panel finds them.
    void initDB();
    fb::Query& Q();
    fb::Query& Q2();

    // A task kind 0..8 or timing kind 0..6 as stored; any other value is
    // none (0), never the kind or phrase that happens to follow.
    static int TaskKind(int nr) { return nr >= 0 && nr <= 8 ? nr : 0; }
    static int TimingKind(int nr) { return nr >= 0 && nr <= 6 ? nr : 0; }
    static QString GetZadanieName(int nr); // task kind 0..8
    static QString GetKiedyName(int nr);   // timing kind 0..6
    static QString CMTTypeName(int nr);    // comment type 0..3
    static QString period_str(int nr);     // card period 0..2
    // Picture nr of the grid's image list as mini-HTML.
    static QString icoTostr(int nr);
    // The picture of timing kind k: 0 for 0, else k + 8.
    static int KiedyImage(int kiedy) { return kiedy == 0 ? 0 : kiedy + 8; }
    static constexpr int kAttentionImage = 15;

    TColor state_color(int st) const;
    bool terminalMode() const;

    // Pop-up menus of the task and timing kinds; the chosen kind or -1.
    int MenuZadanie(const ImageList* iml) const;
    int MenuKiedy(const ImageList* iml) const;
    // The field becomes a list of the periods, "wszytskie" first with wall.
    void period_to_me(TMultiEdit* me, bool wall) const;

    // The legend of the task and timing pictures; a null image is made
    // 882 x 100 on white.
    void legenda(QImage& img) const;
    static constexpr QSize kLegendSize{882, 100};

    // Inserts one comment dated today; false when the database refused it.
    bool ToCMT(fb::Query& q, const TTPM_cmt_set& CS);
    // The same insert inside the caller's transaction; throws fb::DbError.
    static void InsertCMT(fb::Query& q, const TTPM_cmt_set& CS);
    // Fills cmtc for machine mid in month rok/mc and for the machine list
    // ids; nothing for machine 0. A select that fails keeps its counts; false
    // then. An empty list runs no group select and gives the group zeros.
    bool get_cmt_count(int mid, int rok, const QList<int>& ids, int mc);
    // The ids of a list text "1,2,3": only whole numbers are kept.
    static QList<int> IdsFromText(const QString& key);
    // Flips the Red Label of comment idd after a yes; idd when flipped, else 0.
    int InverseRedLabel(fb::Query& q, int idd, bool state);
    // Appends a reply line to comment idd, under its text as stored; idd when
    // stored, 0 when not (or the comment is gone).
    int CMT_CMT(fb::Query& q, int idd);
    // Why the last comment write gave false or 0 with the user's consent;
    // empty when it did not fail in the database.
    const std::optional<fb::DbError>& LastFailure() const { return m_lastFailure; }

    TTPM_cmt_counts cmtc;

private:
    std::unique_ptr<fb::Transaction> m_trq, m_trq2;
    std::unique_ptr<fb::Query> m_q, m_q2;
    fb::Database* m_db = nullptr;
    std::optional<fb::DbError> m_lastFailure;
};

extern std::unique_ptr<TTPMtool> TPMtool;

// Makes TPMtool when it does not exist yet.
TTPMtool& CreateTpmTool();
