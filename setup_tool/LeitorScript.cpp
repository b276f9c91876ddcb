/*
 * Cuts SQL script files into statements by how their lines begin and end, without parsing the SQL.
 * executaArquivo reads a whole file, lets instrucoes split it with the script's head and
 * terminator, hands each statement to the caller's function and gathers the tables that
 * tabelaDaInstrucao finds in them. No state is kept between calls.
 */
#include "LeitorScript.h"

#include <QFile>
#include <QRegularExpression>

namespace LeitorScript {

const QList<Script> &scriptsDeCriacao()
{
    // Built once and returned by reference, so the list stays valid for callers. The head and
    // terminator must fit the text of their file exactly, since other lines are skipped or joined
    // to the open statement.
    static const QList<Script> lista = {
        {QStringLiteral("criar1_banco_de_dados.sql"), QStringLiteral("CREATE"), QStringLiteral("=utf8;")},
        {QStringLiteral("criar2_indexes.sql"), QStringLiteral("ALTER"), QStringLiteral(");")},
        {QStringLiteral("criar3_autoincrement.sql"), QStringLiteral("ALTER"), QStringLiteral("AUTO_INCREMENT;")},
        {QStringLiteral("criar4_povoa_inicial.sql"), QStringLiteral("INSERT INTO"), QStringLiteral(";")},
    };
    return lista;
}

QStringList instrucoes(const QString &texto, const QString &cabeca, const QString &terminador, bool *incompleto)
{
    QStringList saida;
    QString atual;
    bool dentro = false;
    QStringList linhas = texto.split(u'\n');
    // A final line break leaves an empty last piece that is not a line of the file.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    for (QString linha : linhas) {
        // With Windows line ends a "\r" would remain on the line and keep the terminator from
        // matching.
        if (linha.endsWith(u'\r'))
            linha.chop(1);
        if (!dentro) {
            // The head is matched with its case and from the first column, so an indented "CREATE"
            // does not start a statement. Once inside one, "--" and empty lines are kept as part
            // of it.
            if (linha.startsWith(QLatin1String("--")) || linha.isEmpty() || !linha.startsWith(cabeca))
                continue;
            atual = linha;
            dentro = true;
        } else {
            atual += u'\n';
            atual += linha;
        }
        if (linha.endsWith(terminador)) {
            saida.append(atual);
            atual.clear();
            dentro = false;
        }
    }
    if (incompleto)
        *incompleto = dentro;
    return saida;
}

QString tabelaDaInstrucao(const QString &instrucao)
{
    // Backquotes are optional and stay out of the capture: "ALTER TABLE `Notas` ADD ..." gives
    // "notas".
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:CREATE\\s+TABLE(?:\\s+IF\\s+NOT\\s+EXISTS)?|ALTER\\s+TABLE|INSERT\\s+INTO)\\s+`?(\\w+)`?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(instrucao);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool executaArquivo(const QString &caminho, const Script &script,
                    const std::function<void(const QString &)> &executa, QString *erro, Leitura *leitura)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString());
        return false;
    }
    const QString texto = QString::fromUtf8(f.readAll());
    Leitura l;
    const QStringList lista = instrucoes(texto, script.cabeca, script.terminador, &l.incompleto);
    for (const QString &instrucao : lista) {
        executa(instrucao);
        const QString tabela = tabelaDaInstrucao(instrucao);
        if (!tabela.isEmpty() && !l.tabelas.contains(tabela))
            l.tabelas << tabela;
    }
    // Counts the statements handed to executa, whether or not the server accepted them.
    l.instrucoes = int(lista.size());
    if (leitura)
        *leitura = l;
    return true;
}

} // namespace LeitorScript
