#pragma once

#include <QDialog>
#include <memory>

class Panel;
class TKVX_TitleBar;
class TPreviewController;
class TfrxPreview;
class TfrxReport;

// The preview of a TPM printout with the full button strip; the wheel
// scrolls the pages and zooms them with Ctrl held. Keeps its place under the
// key BuildForm gives.
class TTPM_Print_View : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TTPM_Print_View(QWidget* parent = nullptr);
    ~TTPM_Print_View() override;

    void BuildForm(const QString& caption, const QString& key);
    void SetReport(TfrxReport* report);

    int Tag = 0;
    std::unique_ptr<TKVX_TitleBar> title_bar;
    std::unique_ptr<TPreviewController> prv;
    Panel* Panel_titlebar;
    Panel* Panel_menu;
    TfrxPreview* frxPreview1;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;
};
