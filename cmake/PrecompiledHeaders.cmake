# Qt's and GoogleTest's headers weigh most in every unit, so each target
# compiles them once. Only headers of the libraries a target links are named.
set(ORVO_PCH_CORE
  <QString> <QStringList> <QByteArray> <QVariant> <QList> <QDate> <QDateTime> <QFile> <QDir>
  <QFileInfo> <QObject> <QRegularExpression>
  <algorithm> <array> <functional> <memory> <optional> <utility> <vector>)
set(ORVO_PCH_WIDGETS ${ORVO_PCH_CORE}
  <QApplication> <QWidget> <QDialog> <QLabel> <QLineEdit> <QPlainTextEdit> <QPushButton> <QToolButton>
  <QCheckBox> <QComboBox> <QTabWidget> <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QMenu> <QPainter>
  <QImage> <QPixmap> <QTimer> <QPointer> <QHeaderView> <QScrollArea> <QTextDocument>)
set(ORVO_PCH_TESTS ${ORVO_PCH_WIDGETS}
  <gtest/gtest.h> <gmock/gmock.h> <QTest> <QSignalSpy> <QTemporaryDir> <QClipboard>)

# orvo_precompile(target CORE|WIDGETS|TESTS)
function(orvo_precompile target level)
  target_precompile_headers(${target} PRIVATE ${ORVO_PCH_${level}})
endfunction()
