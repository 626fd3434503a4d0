#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <utility>

class QLineEdit;
class QWidget;
class TKVXC_DataObject;
class TKVXC_DataViewPhoto;
class TKVXC_DataViewSimple;
class TMultiFiltr;
namespace fb {
class DataSet;
}

// One machine of the listed group.
struct TTPM_MaszynyDB_idlist {
    int id = 0;
    QString nazwa;
};

// The current machine as every TPM action receives it.
struct TTPM_MaszynyDB_Mdata {
    int id = 0; // 0 when the list is empty
    QString nazwa;
    QString opis;
    QString wydzia;
    QString rodzaj;
    quint8 period = 0; // of the info card to show or print: 0 daily, 1 weekly, 2 monthly
    int id_ppr = 0;
    int id_kkd = 0, id_kkw = 0, id_kkm = 0;
    int f1id = 0, f2id = 0, f3id = 0;
    QString f1c, f2c, f3c;
    bool z2off = false, z3off = false;
    QString jsconfig;
    std::array<bool, 9> za{}; // hazards 1..8
    QString safetystr;
    quint16 rok = 0, mc = 0;
    QList<TTPM_MaszynyDB_idlist> id_list; // the group: the first kGroupLimit listed machines
    int id_list_count = 0;
};

// The machines that take part in TPM, with a search box and the department,
// index and line filters; keeps the current machine in MDB and the listed
// group's ids, shows the machine's photos and hazards and changes its state.
class TTPM_MaszynyDB : public QObject {
public:
    static constexpr int kGroupLimit = 500;
    static constexpr int kHazardStep = 84;

    TTPM_MaszynyDB();
    ~TTPM_MaszynyDB() override;

    // The filters take the terminal's presets, the grid is made on basep.
    void create(int mode, QWidget* basep, TMultiFiltr* Mfw, TMultiFiltr* mfi, TMultiFiltr* mfl,
                QLineEdit* Edit);
    void FotoViewReadOlnyCreate(QWidget* p1, QWidget* p2);
    // Reloads; the rows read (a long list's rest follows from the event loop).
    // find_id, when not 0, becomes the current row.
    int Get_Data(bool scroll_after, int find_id);
    // Fills MDB from the current row; the panel's header (mini-HTML).
    QString header_and_datac();
    QString namestr() const;
    int id() const;
    // The state from dictionary 42; true when a new state was written.
    bool changeStatus();
    // The pictures of the hazards set in MDB.za side by side.
    void draw_safety_icon(QImage& image) const;
    static QSize hazardImageSize() { return {1 + 8 * kHazardStep, 84}; }

    fb::DataSet& dataset() const;

    TTPM_MaszynyDB_Mdata MDB;
    QWidget* base_panel = nullptr;
    TMultiFiltr* MultiFiltr_w = nullptr;
    TMultiFiltr* MultiFiltr_i = nullptr;
    TMultiFiltr* MultiFiltr_l = nullptr;
    QLineEdit* Edit1 = nullptr;
    std::function<void()> OnDSAfterScroll;
    std::function<void()> OnDSAfterTimer;
    QPointer<TKVXC_DataViewPhoto> Foto1, Foto2;
    int fid1 = 0, fid2 = 0;
    QString id_list_str;
    std::unique_ptr<TKVXC_DataObject> MDO;
    std::unique_ptr<TKVXC_DataViewSimple> MView;

private:
    void ds1_scroll();
    void ds1_timer();
    void pick(int dict, TMultiFiltr* mf);
    // MDB's group and id_list_str from the list just opened with `where`.
    void makeGroup(bool opened, const QStringList& where, const QList<std::pair<QString, QVariant>>& params);
    QVariant calcfields(const fb::DataSet& ds, int physicalRow, const QString& field) const;
};

// The machine record travels to the TPM windows as a window input.
Q_DECLARE_METATYPE(TTPM_MaszynyDB_Mdata)
