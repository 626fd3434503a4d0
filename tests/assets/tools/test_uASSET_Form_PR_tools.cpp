// The tool labels and the tools export over a tools list as the register
// hands it: every label layout carries each listed tool's bar code, and the
// export writes the tools' columns.

#include "PrintedReports.h"
#include "util/uKVXL_ean.h"

using namespace Qt::Literals::StringLiterals;

class ToolPrints : public PrintedReports {
protected:
    void SetUp() override
    {
        PrintedReports::SetUp();
        // A stored valid code is printed as it is; one that is not valid or
        // missing gives way to the code of the id.
        matryca = tool(u"Matryca"_s, 0, u"5901234123457"_s, u"Do prasy 1"_s);
        stempel = tool(u"Stempel"_s, 1, u"123"_s, QString());
        tuleja = tool(u"Tuleja"_s, 0, QString(), QString());
        tool(u"Złom"_s, 3, QString(), QString());

        list.DB = KVX->DB->BaseDataBase.get();
        list.CreateDS(1, {}, nullptr, u"tools"_s);
        fb::DataSet& ds = *list.FDS;
        ds.addCalculatedField(u"sStatus"_s, fb::FieldType::String, [](const fb::DataSet& d, int row) {
            return d.value(row, d.fieldIndex(u"status"_s)).toInt() == 0 ? u"Sprawne"_s : u"Niesprawne"_s;
        });
        // The register's list: the scrapped tool filtered out.
        ds.setSelectSql(u"select T.* from tools T where T.status <> 3 order by T.nazwa"_s);
        list.A[1].T->start();
        ds.open();
    }

    int tool(const QString& nazwa, int status, const QString& barkod, const QString& uwagi,
             const QString& symbol = {})
    {
        return insert(u"insert into tools (nazwa, symbol, status, barkod, uwagi, n_inw, rok, trwalosc, kod) "
                      u"values (:n, :s, :st, :b, :u, 'EW-7', 2019, 5000, 'K-1')"_s,
                      {nazwa, symbol.isEmpty() ? u"S-"_s + nazwa : symbol, status, barkod, uwagi});
    }

    TKVXC_DSA list;
    int matryca = 0, stempel = 0, tuleja = 0;
};

TEST_F(ToolPrints, EveryLabelLayoutCarriesEachListedToolsCode)
{
    const QStringList expected = {u"5901234123457"_s, TCode_Ean().Ean13Create(stempel),
                                  TCode_Ean().Ean13Create(tuleja)};
    listFrozen = [this] { return list.A[1].disabled; };
    const struct {
        QString entry;
        bool id, remarks;
    } layouts[] = {
        {slang(399) + u" 53 x 11 mm"_s, false, false}, {slang(399) + u" 53 x 23 mm"_s, false, false},
        {slang(399) + u" 75 x 23 mm"_s, false, false}, {slang(399) + u" 88 x 36 mm"_s, true, true},
        {u"Etykiety 89 x 37 mm tasma"_s, true, false},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(qPrintable(l.entry));
        shown = 0;
        choose(l.entry);
        ASSET_Form_PR->tools_barcode(list);
        ASSERT_EQ(shown, 1);
        EXPECT_EQ(frozen, 1);
        EXPECT_EQ(decodedPictures(), expected);
        const QString text = printed();
        for (const QString& t : {u"Matryca"_s, u"S-Stempel"_s, u"Tuleja"_s})
            EXPECT_TRUE(text.contains(t)) << qPrintable(t) << " in " << qPrintable(text);
        EXPECT_FALSE(text.contains(u"Złom"_s));
        EXPECT_EQ(text.contains(u"ID: %1"_s.arg(tuleja)), l.id);
        EXPECT_EQ(text.contains(u"Do prasy 1"_s), l.remarks);
    }
    EXPECT_EQ(list.A[1].disabled, 0);
}

TEST_F(ToolPrints, EveryLabelLayoutKeepsItsBandWithLongTextsOverFullPages)
{
    // Sixty tools, all but three with texts as long as their columns take:
    // more than a page of every sheet.
    const QString longName = (u"Matryca "_s + u"do tłoczenia obudowy "_s.repeated(10)).left(196);
    for (int i = 0; i < 57; ++i)
        tool(longName + u' ' + QString::number(i).rightJustified(3, u'0'), 0, QString(),
             u"po regeneracji "_s.repeated(27).left(400), u"SYM-"_s.repeated(25));
    list.FDS->close();
    list.FDS->open();
    list.FDS->fetchAll();
    const struct {
        QString entry;
        double band;
        int columns;
    } layouts[] = {{slang(399) + u" 53 x 11 mm"_s, 57.1, 3},
                   {slang(399) + u" 53 x 23 mm"_s, 98.49, 3},
                   {slang(399) + u" 75 x 23 mm"_s, 98.49, 2},
                   {slang(399) + u" 88 x 36 mm"_s, 98.49, 2},
                   {u"Etykiety 89 x 37 mm tasma"_s, 121.2, 1}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(qPrintable(l.entry));
        const LaidOutLabels sheet = laidOutLabels(l.entry, [this] { ASSET_Form_PR->tools_barcode(list); });
        // A long name is cut, never wrapped, and every label shows its start.
        EXPECT_FALSE(sheet.text.contains(longName));
        EXPECT_EQ(sheet.text.count(u"Matryca do tłoczenia"_s), 57);
        ExpectBandKept(sheet, l.band, l.columns, list.FDS->rowCount(), false);
    }
}

TEST_F(ToolPrints, TheExportWritesTheToolsColumns)
{
    const QStringList lines = exported([this] { ASSET_Form_PR->tools_export(list); });
    ASSERT_EQ(lines.size(), 4); // the captions and the three listed tools
    const QString feature = slang(205);
    EXPECT_EQ(
        lines[0].split(u';'),
        (QStringList{u"ID"_s, u"Status"_s, slang(210), slang(262), slang(264), slang(352), slang(268),
                     u"od Firmy"_s, slang(274), feature + u" 1"_s, feature + u" 2"_s, feature + u" num 1"_s,
                     feature + u" num 2"_s, slang(701), u"Barcode EAN"_s, u"Barcode 2"_s}));
    const QStringList cells = lines[1].split(u';');
    ASSERT_EQ(cells.size(), 16);
    EXPECT_EQ(cells[0], QString::number(matryca));
    EXPECT_EQ(cells[1], u"Sprawne"_s);
    EXPECT_EQ(cells[2], u"Matryca"_s);
    EXPECT_EQ(cells[4], u"EW-7"_s);
    EXPECT_EQ(cells[8], u"2019"_s);
    EXPECT_EQ(cells[13], u"5000"_s);
    EXPECT_EQ(cells[14], u"5901234123457"_s);
    EXPECT_EQ(cells[15], u"K-1"_s);
    EXPECT_EQ(lines[2].split(u';').value(1), u"Niesprawne"_s);
}
