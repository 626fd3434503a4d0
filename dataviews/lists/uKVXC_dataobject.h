#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class ImageList;
class TKXDBGrid;
class TKVX_Exporter;
namespace fb {
class DataSet;
}

// A date or time format in the old spelling ("yyyy-mm-dd hh:nn") in Qt's
// ("yyyy-MM-dd hh:mm"); Qt's spelling of the house formats comes back unchanged.
QString QtDateTimeFormat(const QString& format);

// Column type and where a column's value comes from.
enum TKfTyp { kfString, kfInteger, kfFloat, kfDate, kfDateTime, kfTime, kfBool, kfMemo, kfStringList };
enum TKfMode { kfmData, kfmCALC };

// One column of a list.
struct TKVXDOFieldsConfig {
    bool USE = false;
    TKfMode FMode = kfmData;
    TKfTyp FType = kfString;
    QString KEY; // key letters, upper case
    QString FieldName;
    QString FName; // caption, through the phrase table
    QString vFormat;
    quint8 BoolColumnMode = 0; // 0 check mark, 1 box, 2 icon from Img
    bool g_hide = false;
    int gWidth = 0;
    int gWidthMax = 0; // 0: no limit
    int gWidthMin = 0;
    int printWidth = 0; // 0: gWidth
    bool printLeft = false;
    const ImageList* Img = nullptr; // not owned
    bool column_as_ico = false;
    int ExpandCols = 0;
};

// The columns of one list window, described once in code: the grid's columns,
// the dataset's calculated fields and display formats, the find box's lists,
// the export and the simple print all come from it. Key letters: H hidden,
// S sort title, L local filter, F search column, X export, P print, B bold,
// R right, C centre.
class TKVXC_DataObject {
public:
    static constexpr int MaxColumns = 99;

    std::array<TKVXDOFieldsConfig, 101> F{}; // entry 0 is never used
    int idx = 0;
    QStringList localFilterFields;
    QString localFilterHint;
    QStringList localFindFields;
    QStringList localFindFieldsName;
    QString Q_table;
    QString Q_alias;
    QString Q_Select;
    QString DefaultSortField;
    bool use_grid_menu = false;
    // Rows read before the list first shows, the rest following while it
    // shows: by default a screen of the highest window (a grid 2160 pixels
    // high of 15-pixel rows). A list whose every row costs a search of its
    // own may ask for fewer, as long as they still fill its window.
    static constexpr int DefaultFirstRows = 150;
    int first_rows = DefaultFirstRows;

    // Each Add gives the new column's number; past column MaxColumns nothing
    // is added: -1.
    int AddString(const QString& aField, const QString& aName, const QString& key, int gWidth, int gWidthMin,
                  int gWidthMax);
    int AddInteger(const QString& aField, const QString& aName, const QString& key, int gWidth);
    int AddIntegerIco(const QString& aField, const QString& aName, const QString& key,
                      const ImageList* img_list, int gWidth);
    int AddFloat(const QString& aField, const QString& aName, const QString& key, int gWidth,
                 const QString& aFormat);
    int AddDate(const QString& aField, const QString& aName, const QString& key, int gWidth);
    int AddDateTime(const QString& aField, const QString& aName, const QString& key, int gWidth);
    int AddTime(const QString& aField, const QString& aName, const QString& key, int gWidth);
    int AddBoolean(const QString& aField, const QString& aName, const QString& key, quint8 aMode);
    int AddBooleanIco(const QString& aField, const QString& aName, const QString& key,
                      const ImageList* img_list);
    int AddCalc(const QString& aField, const QString& aName, const QString& key, TKfTyp fType, int aWidth,
                int ExpandCols);
    int AddCalcString(const QString& aField, const QString& aName, const QString& key, int gWidth,
                      int gWidthMin, int gWidthMax);
    // The row-menu column "GRIDMENU", added first so that it is the fixed first column.
    int AddGridMenuColumn();

    void SetPrintWidth(int pw, bool pleft);
    // aidx 0: the last column added.
    void SplitColumns(quint8 exp, int aidx);

    void makeGrid(TKXDBGrid* grid);
    // Creates the calculated fields (an existing one is left as it is), keeps
    // the SELECT for crash reports, opens DS and sets the display formats.
    // Errors of the open reach the caller.
    void CreateCalc_Open_Format(fb::DataSet* DS);
    // The export of the X columns (integers, decimals, the rest as text);
    // CreateExport runs its window. The column choice is kept under ini_section
    // of the per-user file; empty: not kept.
    std::unique_ptr<TKVX_Exporter> MakeExporter(fb::DataSet* DS, const QString& ini_section = {}) const;
    void CreateExport(fb::DataSet* DS, const QString& ini_section = {}) const;
    // Fills the simple list print's columns with the P columns.
    void PreparePrint() const;
    QString PSelect(const QString& table, const QString& alias, bool short_) const;

    // Column widths under the section ini_section + "_cl" of the per-user file.
    void SaveLayout(TKXDBGrid* grid, const QString& ini_section) const;
    void LoadLayout(TKXDBGrid* grid, const QString& ini_section);

private:
    TKVXDOFieldsConfig* append(const QString& aField, const QString& aName, const QString& key);
};

// Opens ds through the column model (calculated fields, formats); false after
// telling the user why the list could not be read (the list stays empty).
bool OpenListOrTell(TKVXC_DataObject& model, fb::DataSet& ds);
