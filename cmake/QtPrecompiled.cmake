# Qt's headers are most of what each of our sources compiles: they are
# precompiled once and reused (TAVRIN_PRECOMPILED_HEADERS, off by default).
# Only headers of the Qt modules a target links go into its header, so a
# library that links Qt Core alone gets Qt Core's.
set(TAVRIN_PCH_Core <QObject> <QString> <QStringList> <QList> <QHash> <QByteArray> <QVariant>
    <QPointer> <QTimer> <QDate> <QDateTime> <QLocale> <QFile> <QFileInfo> <QDir> <QStandardPaths>
    <QCoreApplication>)
set(TAVRIN_PCH_Gui <QGuiApplication> <QIcon> <QPainter> <QScreen> <QMouseEvent>)
set(TAVRIN_PCH_Widgets <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QMenu>
    <QMessageBox> <QFileDialog> <QPlainTextEdit> <QBoxLayout>)
set(TAVRIN_PCH_DBus <QDBusConnection> <QDBusMessage>)
set(TAVRIN_PCH_Test <QtTest> <QSignalSpy>)

# Gives TARGET a precompiled header of the Qt headers its linked modules
# (Qt6::Core ... as linked directly) provide.
function(tavrin_precompile_qt target)
    if(NOT TAVRIN_PRECOMPILED_HEADERS)
        return()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    set(headers ${TAVRIN_PCH_Core})
    foreach(module Gui Widgets DBus Test)
        if("Qt6::${module}" IN_LIST libs)
            list(APPEND headers ${TAVRIN_PCH_${module}})
        endif()
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# TARGET uses the precompiled header of FROM (same compiler options).
function(tavrin_reuse_precompiled_qt target from)
    if(TAVRIN_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()
