# Most translation units parse the same Qt, standard library and GoogleTest
# headers; parsing them once per target (or once per group of test programs)
# roughly halves a clean build, which matters on small CI machines.
option(ORDEL_PCH "Precompile the headers most files include" ON)

set(ORDEL_PCH_CORE
  <algorithm> <array> <cstdint> <functional> <memory> <optional> <vector>
  <QByteArray> <QByteArrayView> <QCoreApplication> <QFile> <QList> <QObject>
  <QString> <QStringList> <QTimer>)
set(ORDEL_PCH_UI ${ORDEL_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QKeyEvent>
  <QLabel> <QLineEdit> <QMouseEvent> <QPainter> <QPlainTextEdit> <QPushButton>
  <QScrollBar> <QWidget>)
set(ORDEL_PCH_TEST <gtest/gtest.h> <QDir> <QSignalSpy> <QTemporaryDir> <QTest>)

# ordel_precompile(<target> <list-name>): the target gets its own precompiled
# header built from the named list.
function(ordel_precompile target list)
  if(ORDEL_PCH)
    target_precompile_headers(${target} PRIVATE ${${list}})
  endif()
endfunction()

# ordel_precompile_shared(<target> <host-variable> <list...>): targets with the
# same compile flags share one precompiled header; the first becomes its host.
function(ordel_precompile_shared target host_var)
  if(NOT ORDEL_PCH)
    return()
  endif()
  get_property(host GLOBAL PROPERTY ${host_var})
  if(host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY ${host_var} ${target})
  endif()
endfunction()

# ordel_precompile_reuse(<target> <from>): the target is compiled with the
# same flags as <from> (it only adds include folders) and uses its
# precompiled header.
function(ordel_precompile_reuse target from)
  if(ORDEL_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
