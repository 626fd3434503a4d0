#pragma once

#include <QLoggingCategory>
#include <QString>
#include <memory>

class TMultiEdit;
class TMultiFiltr;
class TfrxReport;
namespace fb {
class Query;
}

Q_DECLARE_LOGGING_CATEGORY(lcTools)

// One spare part before and after an edit, for its change log.
struct TPartLogRecord {
    QString nazwa;
    qint32 cid = 0;
    qint32 b_ile = 0;
    qint32 b_opt = 0;
    qint32 b_min = 0;
    double b_cena = 0;
    double b_cena2 = 0;
    bool b_use = false;
    qint32 b_kat = 0;
    qint32 a_ile = 0;
    qint32 a_opt = 0;
    qint32 a_min = 0;
    double a_cena = 0;
    double a_cena2 = 0;
    bool a_use = false;
    qint32 a_kat = 0;
};

// The small recurring jobs of the module windows: the texts of coded values,
// an object's name, the pickers that fill a one-value field or filter, file
// resources and web links, the report header and footer, and the change log
// of the spare parts.
class TORVOS_Tools {
public:
    TPartLogRecord PartLog;

    // Texts of coded values; a value outside its list gives an empty text.
    QString StatusAsStr(int nr) const;
    QString WlasnoscAsStr(int nr) const;
    QString ABCasStr(int nr) const;
    QString ABCasHTML(int nr) const;
    QString ABCasChar(int nr) const;

    // "[symbol] name" of object id; empty when there is no such object.
    QString AssetNameGet(int id) const;
    void AssetNAmeToME(TMultiEdit* ME, int id) const;

    // Pickers over the lists of machine id_m's type. Without a machine they
    // say so and pick nothing.
    int KodAwariiToME(TMultiEdit* ME, int id_m) const;
    bool Kod_Awarii_To_MultiFiltr(TMultiFiltr* MF) const;
    bool Typ_Awarii_To_Multiedit(int id_m, TMultiEdit* ME) const;
    bool Typ_Awarii_To_MultiFiltr(int id_m, TMultiFiltr* MF) const;
    bool Typ_Eksploatacji_To_Multiedit(int id_m, TMultiEdit* ME) const;
    bool CzynnoscFP_To_Multiedit(int id_m, TMultiEdit* ME) const;
    // The earlier names of events of kind mode on object idm; 1 after a choice.
    int PMNameToME(TMultiEdit* ME, int mode, int idm) const;

    // A firm from the firms register or typed by hand (then linked to none: tag 0).
    void FirmaToME(TMultiEdit* ME) const;
    // ME becomes a firm field: read-only, its button runs FirmaToME; a
    // non-empty acaption also labels it on its parent.
    void FirmaToMeBind(TMultiEdit* ME, const QString& acaption) const;
    bool FirmaToMF(TMultiFiltr* MF) const;
    bool ZasobToME(TMultiEdit* ME) const;

    // Opens or copies the file resource at link (relative to the resources
    // folder); opfolder opens its folder instead. Only for users who may.
    void Zasoby_action(const QString& link, bool opfolder) const;
    void Zasoby_action_ID(int id) const;
    // Opens the address in the browser or puts it on the clipboard.
    void www_action(const QString& link) const;

    // The standard header, second header, company footer and page word of fx.
    void SetHeaderFooter(TfrxReport* fx, const QString& header, const QString& header2) const;

    // Whether the type of machine id_m has failure codes; false when it cannot be read.
    bool Use_KA(int id_m) const;

    // The part's values when its editor opens; the after values start at zero.
    void PartLogAddBE(const QString& nazwa, bool use, int id, int ile, int min, int opt, int idKat, double c1,
                      double c2);
    // The part's values as they are being saved.
    void PartLogAddAE(const QString& nazwa, bool use, int id, int ile, int min, int opt, int idKat, double c1,
                      double c2);
    // One log row for the save of part cid in editor mode (0 new, 1 edit, 2
    // clone, 3 delete), as PartLogWrite writes it. A failure is only logged: it must not stop the editor.
    void PartLogSave(int mode, int cid) const;
    // The same row written by q in its transaction (the save of the part
    // itself): it lands with the part or not at all. The after stock is the
    // part's as stored by then, the text cut to its column. Throws fb::DbError.
    void PartLogWrite(fb::Query& q, int mode, int cid) const;
};

// The resources folder and a stored path (written with "\" or "/") as one path.
QString ResourcePath(const QString& folder, const QString& link);

extern std::unique_ptr<TORVOS_Tools> ctools;

// Creates ctools; a second call changes nothing.
void CreateTools();
