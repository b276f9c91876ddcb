#pragma once
#include "Numeros.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

class QSqlDatabase;

// Regional formats of the run, the same on every machine whatever its own settings:
// dates "dd/mm/yyyy", times "hh:mm", "." as decimal separator and "," between thousands,
// Portuguese day and month names.
namespace PadraoRegional {

inline constexpr QLatin1StringView FormatoData{"dd/MM/yyyy"};   // Qt form of "dd/mm/yyyy"
inline constexpr QLatin1StringView FormatoHora{"hh:mm"};
inline constexpr QChar SeparadorData{u'/'};
using Numeros::SeparadorDecimal;    // numbers are rounded and written by Numeros::formata
using Numeros::SeparadorMilhares;

// Sunday = 1 .. Saturday = 7 (as Qt::DayOfWeek, 7 also Sunday is accepted: Qt gives Sunday as 7).
QString NomeDiaCurto(int diaSemana);   // "Dom" .. "Sab"
QString NomeDiaLongo(int diaSemana);   // "Domingo" .. "Sábado"
QString NomeMesCurto(int mes);         // "Jan" .. "Dez"
QString NomeMesLongo(int mes);         // "Janeiro" .. "Dezembro"

// A date as "dd/mm/yyyy" (empty for a null date), a time as "hh:mm".
QString FormataData(const QDate &data);
QString FormataHora(const QTime &hora);
} // namespace PadraoRegional

// Sets the regional formats of the run (the default locale that Qt's widgets and grids use
// for numbers: "." decimal, no thousands separator in plain numbers). Called once at start.
void AcertaPadraoData();

// The text with "0" added on the left until it is as long as the width; never cut or trimmed.
QString ZerosEsquerda(const QString &texto, int largura);

// Deletes every row of a table, or, with a column, every row whose column holds the value.
// The table and column names must be plain identifiers (letters, digits, "_", "$"); any other
// name is refused and nothing runs. Returns false on a refused name or a database error
// (its text in erro when given).
bool LimpaTabela(const QSqlDatabase &db, const QString &tabela, const QString &coluna = QString(),
                 const QVariant &valor = QVariant(), QString *erro = nullptr);

// Size of a file in bytes; -1 when no such file (a folder is not a file).
qint64 tbFileSize(const QString &arquivo);

// One value of a file's version information: "CompanyName", "FileDescription", "FileVersion",
// "InternalName", "LegalCopyright", "LegalTradeMarks", "OriginalFilename", "ProductName",
// "ProductVersion", "Comments". The programs carry their version block inside the executable;
// a file without one gives empty values. A key outside the ten gives "?????".
QString VerificaVersaoArquivo(const QString &arquivo, const QString &chave);
