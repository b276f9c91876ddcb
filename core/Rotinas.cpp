/*
 * Small helpers used across the program: Portuguese day and month names, date and time text, zero
 * padding, deleting rows of a table, file size, and reading the version of a program file. The
 * version part searches the file's bytes for the marker of the block embedded below, parses the
 * pairs after it and looks up the requested key. The functions keep no state between calls.
 */
#include "Rotinas.h"

#include "Banco.h"
#include "Conexao.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>


namespace PadraoRegional {

namespace {
// Both day lists must start on Sunday, because indiceDia turns Qt's 7 into index 0.
const char16_t *const diasCurtos[] = {u"Dom", u"Seg", u"Ter", u"Qua", u"Qui", u"Sex", u"Sab"};
const char16_t *const diasLongos[] = {u"Domingo", u"Segunda", u"Terça", u"Quarta", u"Quinta", u"Sexta", u"Sábado"};
const char16_t *const mesesCurtos[] = {u"Jan", u"Fev", u"Mar", u"Abr", u"Mai", u"Jun",
                                       u"Jul", u"Ago", u"Set", u"Out", u"Nov", u"Dez"};
const char16_t *const mesesLongos[] = {u"Janeiro", u"Fevereiro", u"Março", u"Abril", u"Maio", u"Junho",
                                       u"Julho", u"Agosto", u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};

// Index 0..6 from Sunday; Qt numbers Monday 1 .. Sunday 7.
int indiceDia(int diaSemana) { return diaSemana % 7; }
} // namespace

// The range test comes before the array access, so a day outside 1 to 7 gives an empty text. With
// Qt's numbering 1 gives "Seg", 6 gives "Sab" and 7 gives "Dom". The month functions guard 1 to 12
// in the same way.
QString NomeDiaCurto(int d) { return d >= 1 && d <= 7 ? QString::fromUtf16(diasCurtos[indiceDia(d)]) : QString(); }
QString NomeDiaLongo(int d) { return d >= 1 && d <= 7 ? QString::fromUtf16(diasLongos[indiceDia(d)]) : QString(); }
QString NomeMesCurto(int m) { return m >= 1 && m <= 12 ? QString::fromUtf16(mesesCurtos[m - 1]) : QString(); }
QString NomeMesLongo(int m) { return m >= 1 && m <= 12 ? QString::fromUtf16(mesesLongos[m - 1]) : QString(); }

QString FormataData(const QDate &data) { return data.isValid() ? data.toString(FormatoData) : QString(); }

QString FormataHora(const QTime &hora) { return hora.isValid() ? hora.toString(FormatoHora) : QString(); }

} // namespace PadraoRegional

QString ZerosEsquerda(const QString &texto, int largura)
{
    // Also covers a zero or negative width. For example "7" with width 3 becomes "007", and "1234"
    // stays whole.
    if (texto.size() >= largura)
        return texto;
    return QString(largura - texto.size(), u'0') + texto;
}

bool LimpaTabela(const QSqlDatabase &db, const QString &tabela, const QString &coluna, const QVariant &valor,
                 QString *erro)
{
    // Same rule as for database names: a plain identifier, never taken from input unchecked.
    if (!Conexao::nomeBancoValido(tabela) || (!coluna.isEmpty() && !Conexao::nomeBancoValido(coluna))) {
        if (erro)
            *erro = QStringLiteral("Nome inválido: ") + (Conexao::nomeBancoValido(tabela) ? coluna : tabela);
        return false;
    }
    // A placeholder can stand for a value but not for a name, so the checked names are joined into
    // the text and only the value is bound. Without a column there is no where clause and the
    // whole table is emptied. A null value matches no row, since "= NULL" is never true in SQL.
    QString sql = QStringLiteral("delete from `") + tabela + u'`';
    if (!coluna.isEmpty())
        sql += QStringLiteral(" where `") + coluna + QStringLiteral("` = :valor");
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        if (!coluna.isEmpty())
            q.bindValue(QStringLiteral(":valor"), valor);
        ok = q.exec();
    }
    // Serves both a failed prepare and a failed exec, as the two leave their error in the same
    // query object.
    if (!ok && erro)
        *erro = MensagemBanco(q.lastError());
    return ok;
}

qint64 tbFileSize(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return -1;
    const QFileInfo info(arquivo);
    return info.isFile() ? info.size() : -1;
}

namespace {

// The version block of the programs: a marker, then pairs key NUL value NUL, then one more NUL.
// It lives in the executable and is found there by its marker, so a copy of a program file
// (an update, a backup) is read from the file itself.
[[gnu::used]] const char blocoVersao[] = "\x7fSVTVERSAO\x01"
                                         "FileVersion\0" SORVANTECA_VERSAO "\0"
                                         "ProductVersion\0" SORVANTECA_VERSAO "\0";
// One byte 0x7f, the nine letters and one byte 0x01 make 11. The marker literal ends there on
// purpose: the "F" of "FileVersion" is a hex digit and would join the escape if it followed in the
// same literal.
constexpr qsizetype tamanhoMarcador = 11;

// Serves both as the list of keys a caller may ask for and as the test that bytes after a marker
// really form a block.
const char *const chavesVersao[] = {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                                    "LegalCopyright", "LegalTradeMarks", "OriginalFilename", "ProductName",
                                    "ProductVersion", "Comments"};

bool chaveConhecida(QByteArrayView chave)
{
    for (const char *c : chavesVersao)
        if (chave == QByteArrayView(c))
            return true;
    return false;
}

// Reads the pairs after a marker; false when they do not form a version block.
bool leBloco(QByteArrayView dados, qsizetype pos, QHash<QByteArray, QByteArray> &valores)
{
    // Pairs are collected here first, so valores stays untouched when the block turns out to be
    // malformed.
    QHash<QByteArray, QByteArray> lidos;
    // A NUL where a key should start is the end of the block.
    while (pos < dados.size() && dados[pos] != '\0') {
        const qsizetype fimChave = dados.indexOf('\0', pos);
        if (fimChave < 0)
            return false;
        const QByteArrayView chave = dados.sliced(pos, fimChave - pos);
        // Marker bytes that occur by chance in the file are discarded here, as no known key
        // follows them.
        if (!chaveConhecida(chave))
            return false;
        const qsizetype fimValor = dados.indexOf('\0', fimChave + 1);
        // A value may hold up to 255 bytes. An empty one is accepted: its NUL directly follows
        // that of the key.
        if (fimValor < 0 || fimValor - fimChave > 256)
            return false;
        lidos.insert(chave.toByteArray(), dados.sliced(fimChave + 1, fimValor - fimChave - 1).toByteArray());
        pos = fimValor + 1;
    }
    // Refuses a block that runs to the end of the data without its closing NUL, and one without
    // pairs.
    if (pos >= dados.size() || lidos.isEmpty())
        return false;
    valores = lidos;
    return true;
}

QHash<QByteArray, QByteArray> leVersao(const QString &arquivo)
{
    QHash<QByteArray, QByteArray> valores;
    // Covers a missing file, a folder and an empty file in one test.
    if (tbFileSize(arquivo) <= 0)
        return valores;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return valores;
    // dados is only a view, so the buffer behind it must live as long: either the mapping, which
    // lasts while f is open, or lido when the file cannot be mapped. leBloco copies the values
    // out, so they outlive both.
    QByteArray lido;
    QByteArrayView dados;
    if (uchar *m = f.map(0, f.size()))
        dados = QByteArrayView(reinterpret_cast<const char *>(m), f.size());
    else {
        lido = f.readAll();
        dados = lido;
    }
    const QByteArrayView marcador(blocoVersao, tamanhoMarcador);
    // After a false match the search goes on from the next byte; the first valid block ends it.
    for (qsizetype pos = dados.indexOf(marcador); pos >= 0; pos = dados.indexOf(marcador, pos + 1))
        if (leBloco(dados, pos + tamanhoMarcador, valores))
            break;
    return valores;
}

} // namespace

QString VerificaVersaoArquivo(const QString &arquivo, const QString &chave)
{
    const QByteArray c = chave.toLatin1();
    if (!chaveConhecida(c))
        return QStringLiteral("?????");
    return QString::fromUtf8(leVersao(arquivo).value(c));
}
