#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class TKVXC_DataObject;
class TKVXC_Filtry;
class TORVO_SetupClass;
struct TXDrawCell;
namespace fb {
class DataSet;
class DbError;
} // namespace fb

// The statistics of the listed parts. Sums are kept in double precision: a
// store of many parts adds up far beyond what single precision holds exactly.
struct TMiniStat {
    int lp = 0;        // rows counted
    int lp_notuse = 0; // withdrawn from use
    int lp_zero = 0;   // stock 0
    int lp_minus = 0;  // stock below 0
    int lp_umin = 0;   // stock below the minimum
    int lp_uopt = 0;   // stock below the optimum
    double c1 = 0;     // stock value by the first price
    double c2 = 0;     // stock value by the second price
};

// The companion of the parts register: the list's columns and filter items,
// the calculated fields of a row, the texts of the details page, the
// statistics of the listed rows, the lookup of a part by its auxiliary code
// and putting one piece of a part into the parts repository. Made once at
// start-up (PFPP); it lives until the process ends.
class TPARTS_Form_PP {
public:
    // The filter items of the list, by their number.
    enum FilterItem {
        ItemUse = 1,
        ItemObject = 2,
        ItemKeyword = 3,
        ItemCategory = 4,
        ItemStock = 5,
        ItemDemand = 6,
        ItemPrice = 7,
        ItemAvailability = 8,
        ItemDemandClass = 9,
        ItemCritical = 10,
        ItemConsumable = 11,
        ItemStocktaking = 12,
        ItemProducer = 13,
        ItemSupplier = 14,
        ItemIssues = 15
    };
    static constexpr int CategoryDictionary = 16;
    static constexpr int KeywordDictionary = 17;

    TMiniStat MStat;
    bool c1_view = false; // first price and stock value shown
    bool c2_view = false; // second price shown

    // The list columns, in their order, into TD.
    void SetColumn(TKVXC_DataObject& TD) const;
    // The filter items of the panel.
    void SetFiltr(TKVXC_Filtry& fc) const;
    // The price bands of item 7: "od 0 do cg1" ... "> cg5".
    static QString PriceBands(const TORVO_SetupClass& set);

    // The calculated fields smin, sax, skr, wartosc and ccena2 of a row.
    static QVariant parts_calcfields(const fb::DataSet& ds, int physicalRow, const QString& field);
    // The colours of a cell by the values of its row.
    static void CellColours(const fb::DataSet& ds, TXDrawCell& cell);

    // The details page texts of the current row of ds.
    QString info_head(const fb::DataSet& ds) const;
    QString info_b1(const fb::DataSet& ds) const;
    QString info_b2(const fb::DataSet& ds) const;

    void MStatReset();
    // Adds the current row of ds.
    void MStatSum(const fb::DataSet& ds);
    // Resets, then adds every loaded row of ds (rows the local filter hides too).
    void MStatSumAll(const fb::DataSet& ds);
    QString MStatHtnl() const;

    // The part whose auxiliary code is code, compared without regard to
    // case as the database compares texts; 0 when none or on a database error.
    static int find_barcode2(const QString& code);
    // One piece of part id into the repository, in the current user's name
    // at the part's price. The database's refusal when it refused.
    static std::optional<fb::DbError> PartsToRepo(int id);

    // The availability and demand class names, and the class letters ("AX").
    static QString abcName(int nr);
    static QString xyzName(int nr);
    static QString axName(int anr, int xnr);
    // The second price of a first price and a stored second price, by the
    // settings' second-price mode.
    static double secondPrice(double cena, double cena2);
    // A stock taken to the nearest whole number, as comparisons read it.
    static qint64 wholeStock(double ile);
};

extern TPARTS_Form_PP PFPP;
