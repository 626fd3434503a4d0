/*
 * Turns one table of column descriptions into a list's grid, SELECT, calculated fields, display
 * formats, export and print. The Add methods fill F from entry 1 upwards through append, and the
 * other methods walk F and pick columns by USE, FMode and the key letters. LoadLayout has to run
 * before makeGrid, since it only changes the widths that makeGrid hands to the grid.
 * CreateCalc_Open_Format opens the dataset and reports failure by throwing; OpenListOrTell turns a
 * database error into a message and false.
 */
#include "lists/uKVXC_dataobject.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "exports/uKVXC_export.h"
#include "look/grid/UKXDBGrid.h"
#include "phrases/uKVX_Lang.h"
#include "reports/uKVXC_FRX.h"
#include "util/IniFile.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The types whose columns get a display format when the list opens.
bool isFormatted(TKfTyp t)
{
    // For data columns of these types the open also insists that the SELECT delivers the field.
    return t == kfFloat || t == kfDate || t == kfDateTime || t == kfTime;
}

// The test is case-sensitive and relies on append having stored the letters in upper case.
bool hasKey(const TKVXDOFieldsConfig& c, QChar letter)
{
    return c.KEY.contains(letter);
}

// Hidden columns stay out of the grid and the saved widths, but PSelect still selects them and
// they can be exported or printed.
bool shownInGrid(const TKVXDOFieldsConfig& c)
{
    return c.USE && !c.g_hide;
}

// Null until the core object, its configuration and the file all exist; callers then skip the
// layout.
IniFile* localSettings()
{
    return KVX && KVX->CFG ? KVX->CFG->A.AppLIniFile.get() : nullptr;
}

// Calculated columns hold what the window's handler gives, as the column's type,
// so that they sort and show like data columns.
fb::FieldType calculatedType(TKfTyp t, bool& made)
{
    made = true;
    switch (t) {
    case kfString:
        return fb::FieldType::String;
    case kfInteger:
        return fb::FieldType::Integer;
    case kfFloat:
        return fb::FieldType::Double;
    case kfBool:
        return fb::FieldType::Boolean;
    default:
        // No calculated field is made for dates, times, memos and string lists. The String
        // returned here is only a filler that the caller drops when made is false.
        made = false;
        return fb::FieldType::String;
    }
}

QMetaType metaTypeOf(fb::FieldType t)
{
    switch (t) {
    case fb::FieldType::Integer:
        // Integers are held as 64-bit values, so a handler that returns a plain int has its result
        // converted.
        return QMetaType::fromType<qlonglong>();
    case fb::FieldType::Double:
        return QMetaType::fromType<double>();
    case fb::FieldType::Boolean:
        return QMetaType::fromType<bool>();
    default:
        return QMetaType::fromType<QString>();
    }
}

} // namespace

QString QtDateTimeFormat(const QString& format)
{
    // Letters are read as the old spelling reads them, letter case ignored:
    // "n" is the minute, "m" the month unless it follows an hour. The house
    // formats in Qt's spelling ("yyyy-MM-dd  hh:mm:ss") read the same either way.
    QString out;
    // Traced on "yyyy-mm-dd hh:nn": no hour has come before "mm", so it becomes "MM"; "nn" always
    // becomes "mm", which gives "yyyy-MM-dd hh:mm". In "hh:mm:ss" the "mm" follows an hour and
    // stays as minutes.
    bool afterHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = format.indexOf(c, i + 1);
            // A quote left open takes the rest of the format as literal text. Qt quotes only with
            // the single mark, so double-quoted text is rewritten, and a single quote inside it is
            // doubled: "o'clock" becomes 'o''clock'.
            const QString literal = format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            out += u'\'' + QString(literal).replace(u"'"_s, u"''"_s) + u'\'';
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const QChar l = c.toLower();
        qsizetype run = 1;
        // Equal letters are taken as one run whatever their case, so "Yyyy" is a single year of
        // four digits.
        while (i + run < format.size() && format[i + run].toLower() == l)
            ++run;
        switch (l.unicode()) {
        case u'y':
        case u'd':
        case u's':
        case u'z':
            out += QString(run, l);
            break;
        case u'h':
            out += QString(run, u'h');
            break;
        case u'n':
            out += QString(run, u'm');
            break;
        case u'm':
            out += QString(run, afterHour ? u'm' : u'M');
            break;
        default:
            // Separators and other letters are copied with their case unchanged.
            out += format.mid(i, run);
            break;
        }
        // Separators leave the flag alone, so the colon in "hh:mm" does not break the link between
        // hour and minute. Any other letter clears it, so an "m" after the seconds is a month
        // again.
        if (l == u'h')
            afterHour = true;
        else if (l.isLetter())
            afterHour = false;
        i += run;
    }
    return out;
}

// Takes the next free entry and fills in what all column kinds share; the caller sets type and
// widths. Numbers run from 1 to MaxColumns, and a full table gives nullptr with idx unchanged. The
// pointer stays good while further columns are added, because F is a fixed array.
TKVXDOFieldsConfig* TKVXC_DataObject::append(const QString& aField, const QString& aName, const QString& key)
{
    if (idx >= MaxColumns) return nullptr;
    TKVXDOFieldsConfig& c = F[size_t(++idx)];
    c.USE = true;
    c.FieldName = aField;
    // Without the core object there is no phrase table, and the caption is used as given.
    c.FName = KVX ? KVX->LANG->frazaL(aName) : aName;
    c.KEY = key.toUpper();
    c.g_hide = hasKey(c, u'H');
    return &c;
}

int TKVXC_DataObject::AddString(const QString& aField, const QString& aName, const QString& key, int gWidth,
                                int gWidthMin, int gWidthMax)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    TKVXDOFieldsConfig& c = *added;
    c.FMode = kfmData;
    c.FType = kfString;
    c.gWidth = gWidth;
    c.gWidthMin = gWidthMin;
    c.gWidthMax = gWidthMax;
    return idx;
}

namespace {

// Sets both width limits to 0, meaning none, for the kinds that take a single width.
void setTyped(TKVXDOFieldsConfig& c, TKfMode mode, TKfTyp type, int width)
{
    c.FMode = mode;
    c.FType = type;
    c.gWidth = width;
    c.gWidthMin = 0;
    c.gWidthMax = 0;
}

} // namespace

int TKVXC_DataObject::AddInteger(const QString& aField, const QString& aName, const QString& key, int gWidth)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    setTyped(*added, kfmData, kfInteger, gWidth);
    return idx;
}

int TKVXC_DataObject::AddIntegerIco(const QString& aField, const QString& aName, const QString& key,
                                    const ImageList* img_list, int gWidth)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    TKVXDOFieldsConfig& c = *added;
    setTyped(c, kfmData, kfInteger, gWidth);
    c.Img = img_list;
    c.column_as_ico = true;
    return idx;
}

int TKVXC_DataObject::AddFloat(const QString& aField, const QString& aName, const QString& key, int gWidth,
                               const QString& aFormat)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    TKVXDOFieldsConfig& c = *added;
    setTyped(c, kfmData, kfFloat, gWidth);
    // An empty format is allowed: the open then uses "0.##".
    c.vFormat = aFormat;
    return idx;
}

int TKVXC_DataObject::AddDate(const QString& aField, const QString& aName, const QString& key, int gWidth)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    setTyped(*added, kfmData, kfDate, gWidth);
    return idx;
}

int TKVXC_DataObject::AddDateTime(const QString& aField, const QString& aName, const QString& key, int gWidth)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    setTyped(*added, kfmData, kfDateTime, gWidth);
    return idx;
}

int TKVXC_DataObject::AddTime(const QString& aField, const QString& aName, const QString& key, int gWidth)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    setTyped(*added, kfmData, kfTime, gWidth);
    return idx;
}

int TKVXC_DataObject::AddBoolean(const QString& aField, const QString& aName, const QString& key,
                                 quint8 aMode)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    TKVXDOFieldsConfig& c = *added;
    setTyped(c, kfmData, kfBool, 30);
    // makeGrid knows modes 0, 1 and 2; with another value the column gets neither a check box nor
    // an icon.
    c.BoolColumnMode = aMode;
    return idx;
}

int TKVXC_DataObject::AddBooleanIco(const QString& aField, const QString& aName, const QString& key,
                                    const ImageList* img_list)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    TKVXDOFieldsConfig& c = *added;
    setTyped(c, kfmData, kfBool, 30);
    c.BoolColumnMode = 2;
    c.Img = img_list;
    return idx;
}

int TKVXC_DataObject::AddCalc(const QString& aField, const QString& aName, const QString& key, TKfTyp fType,
                              int aWidth, int ExpandCols)
{
    TKVXDOFieldsConfig* added = append(aField, aName, key);
    if (!added) return -1;
    TKVXDOFieldsConfig& c = *added;
    c.FMode = kfmCALC;
    c.FType = fType;
    // Minimum and maximum equal the width, which pins the column to that size.
    c.gWidth = c.gWidthMin = c.gWidthMax = aWidth;
    c.ExpandCols = ExpandCols;
    // Two decimals for a kfFloat column; string, integer and boolean columns do not use it.
    c.vFormat = u"0.00"_s;
    return idx;
}

int TKVXC_DataObject::AddCalcString(const QString& aField, const QString& aName, const QString& key,
                                    int gWidth, int gWidthMin, int gWidthMax)
{
    // Added as a data column first and then switched to calculated, which keeps it out of PSelect.
    // After a successful AddString idx is the new column, so the change hits the right entry.
    if (AddString(aField, aName, key, gWidth, gWidthMin, gWidthMax) < 0) return -1;
    F[size_t(idx)].FMode = kfmCALC;
    return idx;
}

int TKVXC_DataObject::AddGridMenuColumn()
{
    TKVXDOFieldsConfig* added = append(u"GRIDMENU"_s, u".."_s, QString());
    if (!added) return -1;
    TKVXDOFieldsConfig& c = *added;
    // As a data column it is named in PSelect's list like a table field.
    c.FMode = kfmData;
    c.FType = kfString;
    c.gWidth = c.gWidthMin = c.gWidthMax = 20;
    use_grid_menu = true;
    return idx;
}

// Applies to the column added last, so it belongs directly after that column's Add call. A width
// of 0 makes the print use the grid width.
void TKVXC_DataObject::SetPrintWidth(int pw, bool pleft)
{
    F[size_t(idx)].printWidth = pw;
    F[size_t(idx)].printLeft = pleft;
}

void TKVXC_DataObject::SplitColumns(quint8 exp, int aidx)
{
    F[size_t(aidx == 0 ? idx : aidx)].ExpandCols = exp;
}

void TKVXC_DataObject::makeGrid(TKXDBGrid* grid)
{
    // All columns are added in the order of their numbers before any is set up. Entry 0 has USE
    // false and drops out.
    for (int i = 0; i <= MaxColumns; ++i)
        if (shownInGrid(F[size_t(i)])) grid->addColumn(F[size_t(i)].FieldName, F[size_t(i)].FName);
    grid->setOptions(grid->Options() | TKXDBGrid::dgTitleButtons | TKXDBGrid::dgMarkerAutoToggle);

    for (int i = 0; i <= MaxColumns; ++i) {
        const TKVXDOFieldsConfig& c = F[size_t(i)];
        if (!shownInGrid(c) || c.FieldName.isEmpty()) continue;
        switch (c.FType) {
        case kfString:
        // Decimals are set up as text columns; their number format is put on the dataset's field
        // when the list opens.
        case kfFloat:
            grid->Column_As_string(c.FieldName, c.FName, c.gWidth, c.gWidthMin, c.gWidthMax);
            break;
        case kfInteger:
            if (c.column_as_ico)
                grid->Column_as_ico(c.FieldName, c.FName, c.Img, c.gWidth);
            else
                grid->Column_As_string(c.FieldName, c.FName, c.gWidth, c.gWidthMin, c.gWidthMax);
            break;
        case kfDate:
            grid->Column_as_DT(c.FieldName, c.FName, u"1899-12-30"_s, c.gWidth);
            break;
        case kfDateTime:
            grid->Column_as_DT(c.FieldName, c.FName, u"1899-12-30  00:00:00"_s, c.gWidth);
            break;
        case kfTime:
            grid->Column_as_DT(c.FieldName, c.FName, u"00:00:00"_s, c.gWidth);
            break;
        case kfBool:
            if (c.BoolColumnMode == 0 || c.BoolColumnMode == 1)
                grid->Column_As_CheckBox(c.FieldName, c.FName, c.gWidth, c.BoolColumnMode == 1, Qt::white);
            else if (c.BoolColumnMode == 2)
                grid->Column_as_ico(c.FieldName, c.FName, c.Img, c.gWidth);
            break;
        case kfMemo:
        // These two keep the column as addColumn made it, with no width from here.
        case kfStringList:
            break;
        }
        grid->changeColumn(c.FieldName, [&c](TXColumn& col) {
            col.Title.AutoToggle = col.Title.Button = hasKey(c, u'S');
            col.FontColor = Qt::black;
            col.Bold = hasKey(c, u'B');
            if (hasKey(c, u'R')) col.Alignment = Qt::AlignRight;
            // Tested after R, so a column with both letters is centred.
            if (hasKey(c, u'C')) col.Alignment = Qt::AlignHCenter;
            col.ExpandCols = c.ExpandCols;
        });
    }

    localFilterHint = u"filtruj w kolumnach: "_s;
    QStringList filterFields;
    // Neither USE nor g_hide is tested, so a hidden column with L can be filtered too. Entries
    // never filled have no key letters and do not match.
    for (const TKVXDOFieldsConfig& c : F)
        if (hasKey(c, u'L')) {
            filterFields << c.FieldName;
            localFilterHint += u' ' + c.FName + u", "_s;
        }
    // With no L column the field list is left as it was, so one set by the window survives. With
    // captions A and B the hint lists both, and the comma after B is removed.
    if (!filterFields.isEmpty()) {
        localFilterFields = filterFields;
        localFilterHint = TmyStr().WywalOstatniZnak(localFilterHint, u","_s);
    }

    // Both lists grow together, so the same index gives a field and its caption. They too replace
    // the old ones only when an F column exists.
    QStringList findFields, findNames;
    for (const TKVXDOFieldsConfig& c : F)
        if (hasKey(c, u'F')) {
            findFields << c.FieldName;
            findNames << c.FName;
        }
    if (!findFields.isEmpty()) {
        localFindFields = findFields;
        localFindFieldsName = findNames;
    }
}

// Works in a fixed order: calculated fields, then the open, then the display formats, which need
// the opened fields for their check. Calling it again reopens the list.
void TKVXC_DataObject::CreateCalc_Open_Format(fb::DataSet* DS)
{
    for (int i = 0; i <= MaxColumns; ++i) {
        const TKVXDOFieldsConfig& c = F[size_t(i)];
        if (c.FMode != kfmCALC || c.FieldName.isEmpty()) continue;
        bool made = false;
        const fb::FieldType type = calculatedType(c.FType, made);
        if (!made) continue;
        // Name and type are copied into the function below, which is called for rows later on and
        // must not depend on this loop's variables.
        const QString name = c.FieldName;
        const QMetaType meta = metaTypeOf(type);
        // A reopen finds the field made by the first open and keeps it.
        DS->addCalculatedField(name, type, [name, meta](const fb::DataSet& ds, int row) {
            // The handler is looked up at each call, so it can be set or changed after the field
            // was made; without one the cell is empty.
            const auto& handler = ds.onCalcFields();
            QVariant v = handler ? handler(ds, row, name) : QVariant();
            // An int 5 in a kfFloat column becomes 5.0. A value that cannot be converted gives an
            // empty cell instead of a wrongly typed one that would upset sorting.
            if (v.isValid() && v.metaType() != meta && !v.convert(meta)) return QVariant();
            return v;
        });
    }

    // Taken before the open, so the SELECT is on hand even when the open throws.
    ESQL = DS->selectSql();

    // The rows are kept in memory: the first screen's at once, the rest in
    // blocks while the window already shows them. The transaction ends with
    // the last row, so that a list left open for hours holds no transaction
    // open. A read still running from the last open ends first.
    if (DS->fetching()) DS->close();
    fb::Transaction* t = DS->transaction();
    if (t && !t->active()) {
        // In a transaction of its own the read is tried once more when the
        // connection went while the list sat idle (a server restarted).
        using namespace TransactionRule;
        const Result r =
            Run(*t, Access::Read, OnError::RollBack, [&] { DS->openInBlocks(first_rows, true); });
        // Run hands the error back in its result; throwing it here lets callers treat both
        // branches alike.
        if (r.error) throw *r.error;
    } else {
        // Taken when the dataset has no transaction or one that is already running. The latter was
        // started elsewhere, so the read joins it and is not wrapped in Run.
        DS->openInBlocks(first_rows, false);
    }

    // Hidden and calculated columns pass through here as well; only data columns can raise the
    // error below.
    for (int i = 0; i <= MaxColumns; ++i) {
        const TKVXDOFieldsConfig& c = F[size_t(i)];
        if (c.FieldName.isEmpty()) continue;
        // A column whose field the SELECT does not deliver is the window's
        // mistake: it is reported rather than shown as an empty column.
        if (c.FMode == kfmData && isFormatted(c.FType) && DS->fieldIndex(c.FieldName) < 0)
            throw fb::DbError(fb::ErrorKind::Other, u"Field '%1' not found"_s.arg(c.FieldName));
        switch (c.FType) {
        case kfFloat:
            // Number formats go in as written, while date and time formats are first put into Qt's
            // spelling.
            DS->setFieldDisplayFormat(c.FieldName, c.vFormat.isEmpty() ? u"0.##"_s : c.vFormat);
            break;
        case kfDate:
            DS->setFieldDisplayFormat(c.FieldName,
                                      c.vFormat.isEmpty() ? u"yyyy-MM-dd"_s : QtDateTimeFormat(c.vFormat));
            break;
        case kfDateTime:
            DS->setFieldDisplayFormat(c.FieldName, c.vFormat.isEmpty() ? u"yyyy-MM-dd  hh:mm:ss"_s
                                                                       : QtDateTimeFormat(c.vFormat));
            break;
        case kfTime:
            DS->setFieldDisplayFormat(c.FieldName,
                                      c.vFormat.isEmpty() ? u"hh:mm:ss"_s : QtDateTimeFormat(c.vFormat));
            break;
        default:
            break;
        }
    }
}

// Only database errors become a message; other exceptions pass through to the caller.
bool OpenListOrTell(TKVXC_DataObject& model, fb::DataSet& ds)
{
    try {
        model.CreateCalc_Open_Format(&ds);
        return true;
    } catch (const fb::DbError& e) {
        ShowMessage(MessageKind::Warning, u"Nie udało się odczytać listy:<br>"_s + SaveFailureReason(e));
        return false;
    }
}

std::unique_ptr<TKVX_Exporter> TKVXC_DataObject::MakeExporter(fb::DataSet* DS,
                                                              const QString& ini_section) const
{
    auto exporter = std::make_unique<TKVX_Exporter>();
    // The open reads in blocks, so without this an early export would lack the rows not yet read.
    // A null DS is accepted and still gives an exporter with its columns.
    if (DS) DS->fetchAll(); // the export holds the whole list
    exporter->DS = DS;
    exporter->w_iiKey = ini_section;
    for (const TKVXDOFieldsConfig& c : F) {
        // Hidden columns with X are exported too. The first argument of AddField below is 1 for
        // integers, 2 for decimals and 0 for the rest, dates and booleans included.
        if (!c.USE || !hasKey(c, u'X')) continue;
        // Captions are phrases already: they go in as they are.
        exporter->AddField(c.FType == kfInteger ? 1 : c.FType == kfFloat ? 2 : 0, c.FieldName, c.FName);
    }
    return exporter;
}

// The exporter is a temporary that lives until Fire returns.
void TKVXC_DataObject::CreateExport(fb::DataSet* DS, const QString& ini_section) const
{
    // The exporter reads rows by index and leaves the current row alone: the
    // scroll events can stay on.
    MakeExporter(DS, ini_section)->Fire();
}

// Fills the shared FR_Simple_Print from its first column on, so each call overwrites the columns
// of the one before.
void TKVXC_DataObject::PreparePrint() const
{
    TKVX_FRX_SP& sp = FR_Simple_Print;
    int n = 0;
    for (const TKVXDOFieldsConfig& c : F) {
        // The print takes 16 columns at most; further P columns are left out without a message.
        if (!c.USE || !hasKey(c, u'P') || n >= 16) continue;
        // Print columns are counted from 1: n is raised before it is used, and its final value is
        // also the count.
        TKVX_FRX_SP_C& col = sp.cc[size_t(++n)];
        col.field = c.FieldName;
        col.fname = c.FName;
        col.width = c.printWidth == 0 ? c.gWidth : c.printWidth;
        col.styl = c.printLeft ? 1 : 0;
    }
    // Count and column widths are in place before the two calls below work on the table.
    sp.ccount = n;
    sp.TableWidth(692);
    sp.GenerateVariable();
}

// Fields ID and NAME with alias t give "select t.ID, t.NAME", followed by "from", the table and
// the alias unless short_ is set. Calculated columns are left out because the database does not
// have them. An empty alias drops the prefix as well.
QString TKVXC_DataObject::PSelect(const QString& table, const QString& alias, bool short_) const
{
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    QString s = u"select   "_s;
    for (const TKVXDOFieldsConfig& c : F)
        if (c.USE && c.FMode == kfmData) s += prefix + c.FieldName + u", "_s;
    s = TmyStr().WywalOstatniZnak(s, u","_s);
    if (!short_) s += u" from "_s + table + u' ' + alias;
    return s;
}

void TKVXC_DataObject::SaveLayout(TKXDBGrid* grid, const QString& ini_section) const
{
    IniFile* ini = localSettings();
    if (!ini || !grid) return;
    const QString section = ini_section + u"_cl"_s;
    for (const TKVXDOFieldsConfig& c : F) {
        if (!shownInGrid(c)) continue;
        const int column = grid->findColumn(c.FieldName);
        // Columns are matched by field name, so widths survive a change in column order; one the
        // grid does not have is skipped.
        if (column >= 0) ini->writeInteger(section, c.FieldName, grid->column(column).Width);
    }
}

// Changes the descriptions only and does not touch the grid.
void TKVXC_DataObject::LoadLayout(TKXDBGrid*, const QString& ini_section)
{
    const IniFile* ini = localSettings();
    if (!ini) return;
    const QString section = ini_section + u"_cl"_s;
    for (TKVXDOFieldsConfig& c : F) {
        if (!shownInGrid(c)) continue;
        // A column without a stored width gets its own gWidth back as the default. Zero or
        // negative values are ignored, so a column cannot come back without a width.
        const int w = ini->readInteger(section, c.FieldName, c.gWidth);
        if (w > 0) c.gWidth = w;
    }
}
