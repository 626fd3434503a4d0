#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>
#include <memory>

// Collects the model tester's complaints (and any other warning), so that a
// broken model fails its test instead of aborting the whole run.
class ModelChecker {
public:
    explicit ModelChecker(QAbstractItemModel* model)
    {
        s_reports.clear();
        m_previous = qInstallMessageHandler(collect);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelChecker()
    {
        m_tester.reset();
        qInstallMessageHandler(m_previous);
    }
    const QStringList& reports() const { return s_reports; }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) s_reports << message;
    }

    static inline QStringList s_reports;
    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
