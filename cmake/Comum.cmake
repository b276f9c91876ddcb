# Precompiled headers: the Qt headers nearly every file includes.
set(SORVANTECA_PCH
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QList> <QHash> <QMap>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton>
  <memory> <functional> <optional> <vector>)

function(sorvanteca_pch alvo)
  target_precompile_headers(${alvo} PRIVATE ${SORVANTECA_PCH})
endfunction()

# Libraries whose sources are globbed: when a file is added or removed, moc must run again
# for the target, or a new Q_OBJECT header added to an existing build is not moc'ed and the
# link fails. The autogen step only follows its depfile, so its stamp is removed when the
# list of sources changes.
function(sorvanteca_fontes_globais alvo)
  set(lista ${CMAKE_CURRENT_BINARY_DIR}/${alvo}_fontes.txt)
  set(anterior "")
  if(EXISTS ${lista})
    file(READ ${lista} anterior)
  endif()
  if(NOT anterior STREQUAL "${ARGN}")
    file(WRITE ${lista} "${ARGN}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${alvo}_autogen/timestamp)
  endif()
endfunction()
