#pragma once

// The debug console's writer and the crash reports: the framework root's
// DEBUG and EUREKA services.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>

class TKVXCore;

// Writes to the debug console's shared block; does nothing while the console
// is off (this program leaves it off).
class TKVX_DEBUGER {
public:
    explicit TKVX_DEBUGER(TKVXCore& owner);

    void Init();
    void Log(const QString& ev);
    void toLog(const QString& s);
    void info(const QString& s);
    void Ticks_Start();
    void Ticks(const QString& aText, const QString& pname);
    void stop();

    QString last_tick_str;
    std::int64_t tick_count = 0;
    std::int64_t tick_start = 0;
    std::int64_t tick_stop = 0;

private:
    TKVXCore& m_owner;
};

// Settings of the crash reports; nothing in the system fills them, so the log
// goes to the user folder and nothing is mailed.
struct TKVX_EurekaSet {
    quint8 PathMode = 0; // 0 user folder, 1 program folder, 2 documents, 3 UserPath, 4 no log
    QString UserPath;
    quint8 Mail_Mode = 0; // 0 none, 1 the maker's support account, 2 the settings below
    QString Mail_atarget;
    QString Mail_adress;
    int Mail_port = 0;
    QString Mail_host;
    QString Mail_login;
    QString Mail_pass;
    int time_close = 0;
    int time_freze = 0;
};

// Crash reports: fatal signals and uncaught exceptions append a report (the
// error, the last failing SQL text, the start pass's configuration lines and a
// call stack) to the crash log; an exception that reaches the event loop is
// shown in the error dialog first and the program goes on. Reports are not
// mailed: no mail transport is built in.
class TKVX_EUREKA {
public:
    explicit TKVX_EUREKA(TKVXCore& owner);
    ~TKVX_EUREKA();
    TKVX_EUREKA(const TKVX_EUREKA&) = delete;
    TKVX_EUREKA& operator=(const TKVX_EUREKA&) = delete;

    // Sets the log's place and switches the reports on; once, after the main
    // database is connected.
    void Start();
    bool Eureka_Installed() const { return true; }
    bool Eureka_Active() const;
    bool Eureka_SetActive(bool s);
    void none();
    // Hang detection is not built: the switch and time-out are only kept.
    void Eureka_AntiFreze(bool s, int time);
    // Raises an error with the message ev, to try the reports out.
    [[noreturn]] void Eureka_Error(const QString& ev);
    void Eureka_LogView();
    void Eureka_ViewConfig();
    QString ViewConfigHtml() const;
    // Shows the current call stack, one frame a line.
    void Test1();
    // The system's own lines of every report.
    void MyCustomData(QStringList& DataFields) const;

    // An error that reached the event loop: the error dialog, then the report
    // (with the steps the user typed) in the log.
    void ReportException(const QString& message);
    // The current call stack below the caller's skipFrames frames, one frame a line.
    QStringList CallStack(int skipFrames) const;
    QString ReportText(const QString& error, const QString& steps, const QStringList& stack) const;
    // Appends a report, keeping the last five of the log.
    void AppendToLog(const QString& report) const;

    TKVX_EurekaSet cfg;
    QString Eureka_log_Path;
    bool anti_freeze = false;
    int anti_freeze_time = 20;

    // The report the next signal or uncaught exception writes; used by the
    // handlers, which have no other way to reach the root.
    static TKVX_EUREKA* active();

private:
    TKVXCore& m_owner;
};

// Reads an exception for a report.
QString DescribeException(const std::exception_ptr& e);

// The program's application object: an exception that a window's handler lets
// through reaches the crash reports instead of ending the program. A database
// connection lost under it is no fault of the program: the user is told, and
// the next action reconnects.
class ReportingApplication : public QApplication {
    Q_OBJECT
public:
    ReportingApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
