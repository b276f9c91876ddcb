# Precompiled headers: the Qt headers nearly every file includes.
set(SORVANTECA_PCH
  <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QList> <QHash> <QMap>
  <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton>
  <memory> <functional> <optional> <vector>)

function(sorvanteca_pch alvo)
  target_precompile_headers(${alvo} PRIVATE ${SORVANTECA_PCH})
endfunction()
