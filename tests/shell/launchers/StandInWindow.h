#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

class TWindowRegistry;

// A small window that stands in for any module window the shell opens: it has
// every input and result field the launchers use, and records what it was
// given. What it does once shown is the script of the name it was opened
// as; without one it closes at once with tag 0.
class StandInWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
    Q_PROPERTY(bool select_mode MEMBER select_mode)
    Q_PROPERTY(QString select_label MEMBER select_label)
    Q_PROPERTY(int find_id MEMBER find_id)
    Q_PROPERTY(int return_id MEMBER return_id)
    Q_PROPERTY(QString return_name MEMBER return_name)
    Q_PROPERTY(QString return_adr1 MEMBER return_adr1)
    Q_PROPERTY(QString return_adr2 MEMBER return_adr2)
    Q_PROPERTY(QString return_adr3 MEMBER return_adr3)
    Q_PROPERTY(QString return_nip MEMBER return_nip)
    Q_PROPERTY(int fid MEMBER fid)
    Q_PROPERTY(bool get_mode MEMBER get_mode)
    Q_PROPERTY(int id_m MEMBER id_m)
    Q_PROPERTY(int mid MEMBER mid)
    Q_PROPERTY(QString mname MEMBER mname)
    Q_PROPERTY(int idc MEMBER idc)
    Q_PROPERTY(QString c_name MEMBER c_name)
    Q_PROPERTY(bool repo_mode MEMBER repo_mode)
    Q_PROPERTY(int id_ev MEMBER id_ev)
    Q_PROPERTY(int id_p MEMBER id_p)
    Q_PROPERTY(QString rpodmiot MEMBER rpodmiot)
    Q_PROPERTY(QString mstr MEMBER mstr)
    Q_PROPERTY(QString evstr MEMBER evstr)
    Q_PROPERTY(int typ MEMBER typ)
    Q_PROPERTY(int ev_mode MEMBER ev_mode)
    Q_PROPERTY(int za_mode MEMBER za_mode)
    Q_PROPERTY(bool ev_use MEMBER ev_use)
    Q_PROPERTY(int ev_id MEMBER ev_id)
    Q_PROPERTY(QString ev_name MEMBER ev_name)
    Q_PROPERTY(int id_odb MEMBER id_odb)
    Q_PROPERTY(int mode_id MEMBER mode_id)
    Q_PROPERTY(QString mode_name MEMBER mode_name)
    Q_PROPERTY(int fixed_object MEMBER fixed_object)
    Q_PROPERTY(QString fixed_object_name MEMBER fixed_object_name)
    Q_PROPERTY(QString request_title MEMBER request_title)
public:
    explicit StandInWindow(QWidget* parent = nullptr);
    ~StandInWindow() override;

    Q_INVOKABLE void FormBuild() { built(QStringLiteral("FormBuild")); }
    Q_INVOKABLE void BuildForm() { built(QStringLiteral("BuildForm")); }
    Q_INVOKABLE void AsSelect() { built(QStringLiteral("AsSelect")); }

    // Closes as the window's OK does: tag 10.
    void closeWith10();

    int Tag = 0;
    int mode = 0, idd = 0, idd_out = 0;
    bool select_mode = false;
    QString select_label;
    int find_id = 0, return_id = 0;
    QString return_name;
    QString return_adr1, return_adr2, return_adr3, return_nip;
    int fid = 0;
    bool get_mode = false;
    int id_m = 0, mid = 0;
    QString mname;
    int idc = 0;
    QString c_name;
    bool repo_mode = false;
    int id_ev = 0, id_p = 0;
    QString rpodmiot, mstr, evstr;
    int typ = 0, ev_mode = 0, za_mode = 0;
    bool ev_use = false;
    int ev_id = 0;
    QString ev_name;
    int id_odb = 0, mode_id = 0;
    QString mode_name;
    // A request window for one object.
    int fixed_object = 0;
    QString fixed_object_name, request_title;

    // One showing: the name it was opened as, its build operation, the
    // fields it was given as they were when it was built (or shown, without
    // a build) and its parent.
    struct Visit {
        QString window;
        QString build;
        QVariantMap fields;
        QWidget* parent = nullptr;
    };
    static std::vector<Visit>& visits();
    // "shown:<name>" and "freed:<name>" in the order they happened.
    static QStringList& events();
    static QHash<QString, std::function<void(StandInWindow&)>>& scripts();
    static void reset();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void built(const QString& op);
    QVariantMap fields() const;

    QString m_build;
    QVariantMap m_builtFields;
};

// A stand-in for every module window the shell opens, each with the contract
// its launchers expect.
void RegisterStandIns(TWindowRegistry& windows);

// The windows the shell's launchers open whose modules are built already: the
// shell links none of them, so stand-ins take their place in its tests too.
QStringList BuiltWindowsTheShellOpens();
