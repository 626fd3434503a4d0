#pragma once

#include <QImage>
#include <QMap>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace fb {
class DataSet;
}

// A picture of a report, placed by "[@name]" in its layout.
struct TfrxPictureView {
    QString name;
    int width = 0, height = 0; // pixels at 96 per inch; 0: the picture's own
    QImage picture;
    bool highQuality = false; // scaled smoothly to its size
    bool floatsRight = false; // at the right of its cell, beside the text, not in its line

    // A drawing given as SVG (a chart's metafile): kept sharp for printing,
    // shown at its own size unless a size is set. False when it does not read.
    bool LoadMetafile(const QByteArray& svg);
};

// A rich text of a report, placed by "[#name]" in its layout.
struct TfrxRichView {
    QString name;
    QString html;
};

// A report: named variables, a layout and the pages prepared from it.
//
// The layout is HTML in which "[name]" prints variable name, "[@name]" the
// picture object and "[#name]" the rich-text object of that name, or a script
// that writes the whole HTML when the report is prepared. Variable values are
// literal text: they are escaped where they enter a page and never read again
// for brackets, so "[Page]" inside a value prints as it is. Pages are laid out
// in pixels at 96 per inch within the page layout's margins; the page footer
// (a line, a left and a right text, where "[Page]" and "[TotalPages#]" stand
// for the page numbers) is drawn at the bottom of every page.
class TfrxReport : public QObject {
    Q_OBJECT
public:
    using Script = std::function<QString(const TfrxReport& report)>;

    static constexpr int FooterHeight = 24;

    explicit TfrxReport(QObject* parent = nullptr);
    ~TfrxReport() override;

    // Variables by name, letter case ignored.
    void SetVariable(const QString& name, const QString& value);
    QString Variable(const QString& name) const;
    bool HasVariable(const QString& name) const;
    void ClearVariables();

    // A layout declares its picture and rich-text objects by placing them.
    void SetLayout(const QString& html);
    void SetScript(Script script) { m_script = std::move(script); }
    TfrxPictureView* FindPicture(const QString& name);
    TfrxRichView* FindRich(const QString& name);

    QPageLayout PageLayout; // A4 portrait, margins 10 mm
    QString FooterLeft, FooterRight;
    int FooterLeftPx = 9;
    bool FooterRightBold = true;

    // The rows a script reads.
    fb::DataSet* DataSet = nullptr;

    // A band text: variables and objects put in, as HTML.
    QString Text(const QString& band) const;

    // Lays the pages out anew; false for a report with neither layout nor script.
    bool PrepareReport();
    bool Prepared() const { return m_document != nullptr; }
    int PagesCount() const { return m_pages; }
    const QTextDocument* Document() const { return m_document.get(); }
    // The footer texts of a page counted from 1.
    QString FooterLeftText(int page) const;
    QString FooterRightText(int page) const;

    // Pixels at 96 per inch inside the margins, the footer included.
    QSizeF ContentSize() const;
    // One page drawn at 96 per inch with its origin at the top-left margin.
    void PaintPage(QPainter& painter, int page) const;
    // Every page onto a printer or PDF writer, prepared first when not yet.
    bool PrintTo(QPagedPaintDevice* device);
    // A page as a picture of the whole sheet at 96 per inch.
    QImage PageImage(int page) const;

    // Prepares the report and shows it in a preview window with print, page
    // set-up and PDF buttons (modal).
    void ShowReport();

private:
    QString expand(const QString& text, bool html, int page) const;
    double bodyHeight() const;
    void addResources(QTextDocument& doc) const;

    QMap<QString, QString> m_variables; // by upper-case name
    QString m_layout;
    Script m_script;
    std::vector<TfrxPictureView> m_pictures;
    std::vector<TfrxRichView> m_riches;
    std::unique_ptr<QTextDocument> m_document;
    QImage m_metrics; // the 96-per-inch device the pages are measured on
    int m_pages = 0;
    bool m_watchingApplication = false;
};

// A literal value as report HTML: escaped, its line breaks and blanks kept.
QString ReportValueHtml(const QString& text);

// The report's content as tables for the table-shaped exports: each table of
// the pages, and each paragraph between them as a table of one cell.
struct ReportTable {
    QList<double> widths; // column widths in pixels at 96 per inch
    std::vector<QStringList> rows;
    bool paragraph = false;
    int headerRows = 0; // rows repeated at the top of each page
};
std::vector<ReportTable> ReportTables(const TfrxReport& report);

// An export filter: kept for the whole run so that every report and preview
// exports through the same one. With ShowDialog the user picks the file.
// JPEG puts the pages one under another in one picture while they fit in one
// (65,500 pixels), and past that writes a picture per page beside the chosen
// name, numbered ("raport.jpg" gives "raport_01.jpg", "raport_02.jpg", ...).
// TIFF writes the pages compressed into one file, and refuses a report whose
// file would pass the format's 4 GB.
struct TfrxExportFilter {
    enum Kind { PDF, HTML, XLSX, ExcelXML, RTF, JPEG, TIFF, Text, CSV, ODS, ODT };
    explicit TfrxExportFilter(Kind k) : kind(k) {}

    Kind kind;
    QString FileName;
    bool ShowDialog = true;

    // Prepares the report when it is not; false when nothing was written.
    bool Export(TfrxReport& report);
    // Why the last Export wrote nothing, for the user (mini-HTML, naming the
    // file); empty after a write or a cancelled dialog.
    QString FailureText;
    // The file name filter and default suffix of the save dialog.
    QString DialogFilter() const;
    QString DefaultExt() const;
};

class TKVX_FR_Tool {
public:
    // PDF embeds its fonts and keeps text as text, as a printer would get it.
    TfrxExportFilter frxPDFExport1{TfrxExportFilter::PDF};
    TfrxExportFilter frxHTMLExport1{TfrxExportFilter::HTML};
    TfrxExportFilter frxXLSExport1{TfrxExportFilter::XLSX};
    TfrxExportFilter frxXMLExport1{TfrxExportFilter::ExcelXML};
    TfrxExportFilter frxRTFExport1{TfrxExportFilter::RTF};
    TfrxExportFilter frxJPEGExport1{TfrxExportFilter::JPEG};
    TfrxExportFilter frxTIFFExport1{TfrxExportFilter::TIFF};
    TfrxExportFilter frxSimpleTextExport1{TfrxExportFilter::Text};
    TfrxExportFilter frxCSVExport1{TfrxExportFilter::CSV};
    TfrxExportFilter frxODSExport1{TfrxExportFilter::ODS};
    TfrxExportFilter frxODTExport1{TfrxExportFilter::ODT};

    void SetStdVariable(TfrxReport* fx, const QString& header, const QString& header2, const QString& stopka);
    void VAdd(TfrxReport* fx, const QString& Vname, const QString& Vdata);
    // Prepares fx and writes it to fn without asking.
    bool SaveAsPDF(TfrxReport* fx, const QString& fn);
    // Nothing when fx has no object of that name.
    void UpdateImage(TfrxReport* fx, const QLabel* img, const QString& aname);
    void UpdateRich(TfrxReport* fx, const QTextEdit* R, const QString& aname);
};

extern TKVX_FR_Tool FR_TOOL;

// The preview of a report; its Tag holds the zoom mode (0 100 %, 1 page width,
// 2 whole page). Showing a report prepared anew starts at page width.
class TfrxPreview : public QPrintPreviewWidget {
    Q_OBJECT
public:
    explicit TfrxPreview(QWidget* parent = nullptr);
    ~TfrxPreview() override;

    TfrxReport* Report() const { return m_report; }
    void SetReport(TfrxReport* report);
    // Prepares the report anew and shows it.
    void RefreshReport();
    QPrinter* Printer() const { return m_printer.get(); }

    void Print();
    void PageSetup();
    void ExportPDF();

private:
    TfrxPreview(std::unique_ptr<QPrinter> printer, QWidget* parent);
    void recordBlankPages(QPrinter* printer);

    std::unique_ptr<QPrinter> m_printer;
    QPointer<TfrxReport> m_report;
};

// The button strip of a report preview.
class TPreviewController : public QObject {
    Q_OBJECT
public:
    // The buttons' action numbers.
    enum Action {
        paPrint = 0,
        paPageSetup = 1,
        paPDF = 2,
        paZoomIn = 3,
        paZoomOut = 4,
        paPrior = 5,
        paNext = 6,
        paZoom100 = 8,
        paPageWidth = 9,
        paWholePage = 10
    };

    TPreviewController(TfrxPreview* pv, QWidget* menu_panel, bool simple);

    TfrxPreview* apv;
    QWidget* amenu_panel;
    bool aSimple;

    void Action(int tag);
    void AfterCreate();
    void LastZoom();
    // The wheel over the pages zooms in and out while Ctrl is held (it
    // scrolls them without).
    void ZoomWithCtrlWheel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// One column of the simple list print.
struct TKVX_FRX_SP_C {
    QString field;
    QString fname;   // caption
    int width = 0;   // pixels at 96 per inch
    quint8 styl = 0; // 1 right-aligned, 0 left
};

// The simple list print: up to 16 columns of any list on a ready A4 layout
// (title band, a header row repeated on each page, page numbers); the first
// eight are printed.
class TKVX_FRX_SP {
public:
    TKVX_FRX_SP();
    ~TKVX_FRX_SP();

    static constexpr int PrintedColumns = 8;

    TfrxReport* frx = nullptr;
    int ccount = 0;
    QString user_db_name;
    std::array<TKVX_FRX_SP_C, 17> cc{}; // columns 1..16
    QString header, header2, stopka;

    // The rows come from ds, read by index: its current row stays put.
    void LinkDS(fb::DataSet* ds);
    // The last column takes what the others leave of w; when they leave it
    // less than kNarrowestLastColumn, all the columns shrink to fit w.
    void TableWidth(int w);
    static constexpr int kNarrowestLastColumn = 40;
    // The print's variables from the columns and the three texts.
    void GenerateVariable();
    void Print();
    void VAdd(const QString& s, const QString& d);
    // Variables by name, letter case ignored, as literal text.
    QString variable(const QString& name) const;

    // The template report the print is laid out on.
    TfrxReport* Template() const { return m_template.get(); }

private:
    std::unique_ptr<TfrxReport> m_template;
};

extern TKVX_FRX_SP FR_Simple_Print;
