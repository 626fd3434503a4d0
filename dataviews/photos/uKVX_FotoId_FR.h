#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

class QLabel;
class QScrollArea;
class Panel;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;
class TXiButton;

// The photo repository: the photos registered in KP_FR with a preview; they
// can be deleted, viewed and, in mode 1, chosen.
class TKVX_FotoId_FR : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_FotoId_FR(QWidget* parent = nullptr);
    ~TKVX_FotoId_FR() override;

    int mode = 0; // 0 browse, 1 choose
    // The full picture of the current photo.
    QImage picture() const;
    int fid() const { return m_fid; }
    // Loads the list again.
    void reload();

    Panel* Panel3 = nullptr;        // the list
    Panel* Panel4 = nullptr;        // OK and cancel
    TXiButton* XiButton1 = nullptr; // OK
    TXiButton* XiButton2 = nullptr; // cancel
    TXiButton* XiButton3 = nullptr; // delete
    TXiButton* XiButton4 = nullptr; // view
    TXiButton* XiButton5 = nullptr; // reload
    TXiButton* XiButton6 = nullptr; // to the clipboard
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr; // the full picture
    QLabel* Image2 = nullptr; // the thumbnail
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::unique_ptr<TKVXC_DataObject> TDO;
    std::unique_ptr<TKVXC_DataViewSimple> DVS;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void afterScroll();
    void deletePhoto();
    void view();

    bool first = true;
    int m_fid = 0;
};
