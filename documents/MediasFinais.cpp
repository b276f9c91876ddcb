/*
 * Computes the partial and final averages of students and prints them as a report. Two paths lead
 * to the same kind of table: MediasDaTurma takes the students of one class and counts only the
 * subjects of its curriculum, while MediasDasTurmas finds the students of several classes and
 * counts all their grades of the year. Both read the grades in one go through LeNotas and average
 * them with MediasDasLinhas. The callers then pass the table to CalculaMediasGerais, Ordena and
 * TF_MediaFinalG. Rows are maps, tied together only by their key names.
 */
#include "MediasFinais.h"

#include "Banco.h"
#include "Comando.h"
#include "DadosNotas.h"
#include "EstudoDirigido.h"
#include "ListaImpressa.h"
#include "Numeros.h"
#include "OrdemNomes.h"
#include "RestricaoProfessor.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace MediasFinais {

namespace {

// These keys are written by the functions that build rows and read back by the means, the sorts
// and the report's columns. A misspelt key raises no error, it just reads as an empty value, hence
// one constant for each.
const QString cAluno = QStringLiteral("Aluno");
const QString cAluno1 = QStringLiteral("Aluno1");
const QString cDescricao = QStringLiteral("descricao");
const QString cMediaParcial = QStringLiteral("MediaParcial");
const QString cMediaFinal = QStringLiteral("MediaFinal");

// A count outside 1 to 5 is taken as 5: 4 stays 4, while 0 and 7 both give 5. This also keeps the
// divisor of MediaDasNotas from being zero.
int periodos(const ParametrosNotas &ano) { return ano.periodos >= 1 && ano.periodos <= 5 ? ano.periodos : 5; }

} // namespace

// Grades are held in hundredths, so the sum is divided by 100 as well as by the number of periods.
// A missing grade adds nothing but its period still counts: with 4 periods, 700, 650, 800 and one
// missing give 2150 / 400 = 5.375.
double MediaDasNotas(const LinhaNota &linha, const ParametrosNotas &ano)
{
    qint64 soma = 0;
    for (const std::optional<int> &nota : linha.nota)
        soma += nota.value_or(0);
    return double(soma) / (100.0 * periodos(ano));
}

// Each grade row weighs the same, whatever its subject: two rows with final averages of 6.0 and
// 7.5 give 6.75. The means are not rounded here.
Medias MediasDasLinhas(const QList<NotaLida> &notas, const ParametrosNotas &ano)
{
    Medias m;
    // Returns the default Medias before the division by the number of rows.
    if (notas.isEmpty())
        return m;
    double parcial = 0, final = 0;
    for (const NotaLida &n : notas) {
        // the document variant's partial average; the council and the exemptions do not change it
        parcial += CalculoNotas::real(
            CalculoNotas::documento(n.linha, {}, ano, CalculoNotas::Conselho::DisciplinaCadastrada).mediaParcial);
        final += MediaDasNotas(n.linha, ano);
    }
    m.linhas = int(notas.size());
    m.parcial = parcial / m.linhas;
    m.final = final / m.linhas;
    return m;
}

std::optional<QVariantMap> MontaMediaFinalAluno(const QString &aluno, const QString &nome,
                                                const QList<NotaLida> &notas, const ParametrosNotas &ano)
{
    // No grade rows means no line at all, which is how MediasDaTurma leaves such students out.
    if (notas.isEmpty())
        return std::nullopt;
    const Medias m = MediasDasLinhas(notas, ano);
    // The class data come from the last row, which is the one with the highest n.Codigo in the
    // order LeNotas reads. They are filled only when LeNotas was given a class.
    const NotaLida &ultima = notas.last();
    return QVariantMap{{cAluno, aluno},
                       {cAluno1, nome},
                       {QStringLiteral("Turma"), ultima.turma},
                       {QStringLiteral("Turma1"), ultima.turma1},
                       {QStringLiteral("Serie"), ultima.serie},
                       {QStringLiteral("Grau"), ultima.grau},
                       {QStringLiteral("SerieAno"), ultima.descricaoTurma},
                       {cMediaParcial, m.parcial},
                       {cMediaFinal, m.final}};
}

// The mean of the students' averages, each student counting once however many subjects he has:
// finals of 5.0, 6.0 and 8.5 give 6.5. An empty table returns before the division.
MediasGerais CalculaMediasGerais(const QList<QVariantMap> &tabela)
{
    MediasGerais g;
    if (tabela.isEmpty())
        return g;
    for (const QVariantMap &l : tabela) {
        g.parcial += l.value(cMediaParcial).toDouble();
        g.final += l.value(cMediaFinal).toDouble();
    }
    g.parcial /= double(tabela.size());
    g.final /= double(tabela.size());
    return g;
}

// The sorts are stable, so rows with equal keys keep the order in which they came.
void Ordena(QList<QVariantMap> &tabela, Ordem ordem)
{
    switch (ordem) {
    case Ordem::Codigo:
        // Codes are compared as text, character by character: "100" comes before "20".
        std::stable_sort(tabela.begin(), tabela.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return a.value(cAluno).toString() < b.value(cAluno).toString();
        });
        break;
    case Ordem::Nome:
        std::stable_sort(tabela.begin(), tabela.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return OrdemNomes::menor(a.value(cAluno1).toString(), b.value(cAluno1).toString());
        });
        break;
    case Ordem::MediaFinal:
        std::stable_sort(tabela.begin(), tabela.end(), [](const QVariantMap &a, const QVariantMap &b) {
            return a.value(cMediaFinal).toDouble() < b.value(cMediaFinal).toDouble();
        });
        break;
    }
}

// The value is formatted with one decimal place. With `virgula`, a text of 6.2 becomes "6,2";
// without it, the text of Numeros is returned unchanged.
QString TextoMediaGeral(double valor, bool virgula)
{
    if (!virgula)
        return Numeros::formata(valor, 1);
    // the comma before the decimal, and no thousands separator to mistake for it
    QString t = Numeros::formata(valor, 1, false);
    t.replace(Numeros::SeparadorDecimal, u',');
    return t;
}

// Returns the grade rows grouped by student code. A student without grades has no entry, so
// callers look codes up with value(), which gives an empty list for him.
QHash<QString, QList<NotaLida>> LeNotas(const QSqlDatabase &db, int ano, const QStringList &alunos,
                                        const QString &turmaGrade, QString *erro)
{
    QHash<QString, QList<NotaLida>> r;
    QStringList unicos = alunos;
    // A code repeated in two batches would be read twice and its rows appended twice, which would
    // distort the averages.
    unicos.removeDuplicates();
    QVariantList codigos;
    for (const QString &a : std::as_const(unicos))
        codigos << a;
    const bool daTurma = !turmaGrade.isEmpty();
    // With a class, the left join keeps a grade row even when its class is not in tturma; the
    // description is then empty. Without a class, the shorter select is enough, as the class
    // fields are not read.
    QString sql = daTurma ? QStringLiteral("select n.Aluno, n.Nota1, n.Nota2, n.Nota3, n.Nota4, n.Nota5, n.Turma, "
                                           "n.Turma1, n.Serie, n.Grau, t.Descricao from tnota n "
                                           "left join tturma t on t.Codigo = n.Turma ")
                          : QStringLiteral("select n.Aluno, n.Nota1, n.Nota2, n.Nota3, n.Nota4, n.Nota5 from tnota n ");
    sql += QStringLiteral("where n.Ano = ? and n.Aluno in ({lista})");
    // The values follow the order of the `?` marks in the text: the year, then the class if there
    // is one.
    QVariantList outros{ano};
    if (daTurma) {
        // A subquery rather than a join, so a subject that stands twice in the curriculum does not
        // double the grade row.
        sql += QStringLiteral(" and n.Diciplina in (select Disciplina from titemturma where Turma = ?)");
        outros << turmaGrade;
    }
    // Fixes the order of each student's rows, on which the choice of the last row in
    // MontaMediaFinalAluno depends.
    sql += QStringLiteral(" order by n.Codigo");
    LeEmLotes(
        db, sql, codigos,
        [&](const QSqlQuery &q) {
            NotaLida n;
            // Columns are read by position: 0 is the student, 1 to 5 the grades, 6 to 10 the class
            // data. A change in either select has to be matched here.
            for (int i = 0; i < 5; ++i)
                n.linha.nota[size_t(i)] = CalculoNotas::centesimos(q.value(1 + i));
            if (daTurma) {
                n.turma = q.value(6).toString();
                n.turma1 = q.value(7).toString();
                n.serie = q.value(8).toString();
                n.grau = q.value(9).toString();
                n.descricaoTurma = q.value(10).toString();
            }
            r[q.value(0).toString()].append(std::move(n));
        },
        outros, erro);
    return r;
}

QList<TurmaAno> TurmasDoAno(const QSqlDatabase &db, int ano, QString *erro)
{
    QList<TurmaAno> r;
    for (const QVariantMap &l : EstudoDirigido::turmas(db, ano, erro))
        r.append({l.value(QStringLiteral("codigo")).toString(), l.value(QStringLiteral("descricao")).toString()});
    return r;
}

// Lists the students enrolled in the given classes, one row for each, with averages still at zero
// for MediasDasTurmas to fill. The classes a teacher may read are limited by the restriction added
// to the query.
QList<QVariantMap> AlunosDasTurmas(const QSqlDatabase &db, int ano, const QList<TurmaAno> &turmas, QString *erro)
{
    QList<QVariantMap> r;
    if (turmas.isEmpty())
        return r;
    QStringList codigos;
    QHash<QString, int> posicao;
    for (const TurmaAno &t : turmas)
        if (!posicao.contains(t.codigo)) {
            posicao.insert(t.codigo, int(codigos.size()));
            codigos << t.codigo;
        }
    const CondicaoSql restricao = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("m.Turma"));
    Valores v{{QStringLiteral("ano"), ano}};
    v.insert(restricao.valores);
    // `v` is handed over together with the codes, so this has to come before the query that binds
    // `v`.
    const QString lista = ListaIn(QStringLiteral("turma"), codigos, v);
    QString falha;
    QList<QVariantMap> lidas =
        linhas(db,
               QStringLiteral("select m.Turma, a.Codigo, a.Aluno from tmatricula1 m join taluno a on a.Codigo = m.Aluno "
                              "where m.Ano = :ano and m.Turma in (")
                   + lista + u')' + restricao.sql + QStringLiteral(" order by m.Codigo"),
               v, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return r;
    }
    // the classes in the order given; each student under the first that enrols him
    std::stable_sort(lidas.begin(), lidas.end(), [&](const QVariantMap &a, const QVariantMap &b) {
        return posicao.value(a.value(QStringLiteral("Turma")).toString())
               < posicao.value(b.value(QStringLiteral("Turma")).toString());
    });
    QSet<QString> listados;
    for (const QVariantMap &l : std::as_const(lidas)) {
        const QString codigo = l.value(QStringLiteral("Codigo")).toString();
        if (listados.contains(codigo))
            continue;
        listados.insert(codigo);
        const int i = posicao.value(l.value(QStringLiteral("Turma")).toString());
        r.append({{cAluno, codigo},
                  {cAluno1, l.value(QStringLiteral("Aluno"))},
                  {cDescricao, turmas.at(i).descricao},
                  {cMediaParcial, 0.0},
                  {cMediaFinal, 0.0}});
    }
    return r;
}

// Gives one row for each student of `alunos` who has grades in the class's curriculum, in the
// order received. On a failed read the result is empty and *erro is set; on success *erro is not
// touched.
QList<QVariantMap> MediasDaTurma(const QSqlDatabase &db, int ano, const QString &turma,
                                 const QList<QVariantMap> &alunos, QString *erro, const Progresso &progresso)
{
    QList<QVariantMap> r;
    const QString mensagem = QStringLiteral("Aguarde, calculando as médias...");
    informa(progresso, mensagem, 0, int(alunos.size()));
    QStringList codigos;
    // codigos[i] belongs to alunos[i]; repeated students stay in, so that the two indexes agree in
    // the loop below.
    for (const QVariantMap &a : alunos)
        codigos << a.value(QStringLiteral("Codigo")).toString();
    // the year's settings and the rows of every student at once, subjects of the class's curriculum
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db, ano);
    QString falha;
    const QHash<QString, QList<NotaLida>> notas = LeNotas(db, ano, codigos, turma, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return r;
    }
    QSet<QString> listados;
    for (int i = 0; i < alunos.size(); ++i) {
        const QString &codigo = codigos[i];
        // `alunos` may hold a student more than once, for instance with two enrolments; only the
        // first occurrence makes a line.
        if (listados.contains(codigo))
            continue;
        if (std::optional<QVariantMap> linha = MontaMediaFinalAluno(
                codigo, alunos[i].value(QStringLiteral("Aluno")).toString(), notas.value(codigo), parametros)) {
            listados.insert(codigo);
            r << std::move(*linha);
        }
    }
    informa(progresso, mensagem, int(alunos.size()), int(alunos.size()));
    return r;
}

// Unlike MediasDaTurma, keeps the students who have no grades, with the averages of a default
// Medias, so they count in the means of CalculaMediasGerais.
QList<QVariantMap> MediasDasTurmas(const QSqlDatabase &db, int ano, const QList<TurmaAno> &turmas, QString *erro,
                                   const Progresso &progresso)
{
    const QString mensagem = QStringLiteral("Aguarde, calculando as médias...");
    // The total is not known until the students are read, so the progress starts at 0 of 0.
    informa(progresso, mensagem, 0, 0);
    QString falha;
    QList<QVariantMap> tabela = AlunosDasTurmas(db, ano, turmas, &falha);
    QStringList codigos;
    // Row i and codigos[i] are the same student. AlunosDasTurmas lists each one once, so no code
    // is repeated.
    for (const QVariantMap &l : std::as_const(tabela))
        codigos << l.value(cAluno).toString();
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db, ano);
    // every grade row of the students in the year, whatever the class
    const QHash<QString, QList<NotaLida>> notas =
        falha.isEmpty() ? LeNotas(db, ano, codigos, QString(), &falha) : QHash<QString, QList<NotaLida>>();
    // Covers both reads, as the grades are read only if the students were. The rows already found
    // are dropped, so that no list with unfilled averages gets out.
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return {};
    }
    const int n = int(tabela.size());
    informa(progresso, mensagem, 0, n);
    for (int i = 0; i < n; ++i) {
        const Medias m = MediasDasLinhas(notas.value(codigos[i]), parametros);
        // Replaces the zero put in by AlunosDasTurmas.
        tabela[i].insert(cMediaParcial, m.parcial);
        tabela[i].insert(cMediaFinal, m.final);
    }
    informa(progresso, mensagem, n, n);
    return tabela;
}

// Builds the report from rows already sorted and from the two general means as ready text, so the
// choice between point and comma stays with the caller.
std::unique_ptr<Relatorio> TF_MediaFinalG(const QList<QVariantMap> &linhas, const Relatorio::Escola &escola,
                                          const QString &mediaParcialGeral, const QString &mediaFinalGeral)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("RELATÓRIO - MÉDIA FINAL"));
    r->semRegistrosImprime();
    const double w = r->larguraUtil();
    Relatorio::Banda &t = r->titulo();
    double y = ListaImpressa::cabecalhoCentrado(t, escola, w,
                                                {{QStringLiteral("Empresa"), escola.Empresa},
                                                 {QStringLiteral("Cabecalho1"), escola.Cabecalho1},
                                                 {QStringLiteral("Cabecalho2"), escola.Cabecalho2}});
    // Runs while the band holds only the school's header, so the title and the class line added
    // later keep their own fonts. Items that are not text are passed over.
    for (Relatorio::Item &i : t.m_itens)
        if (i.m_tipo == Relatorio::Tipo::Texto)
            i.fonte(8, true);
    // The header counts as at least 22 mm high. If it ends at 18, the title is at 22, the class
    // line at 28 and the band is 34 high.
    y = std::max(y, 22.0);
    t.texto(QStringLiteral("QRLabel1"), QStringLiteral("RELATÓRIO - MÉDIA FINAL "), {0, y, w, 6})
        .fonte(10, true)
        .alinha(Qt::AlignCenter);
    // the class of the first row (the hub's); the averages report's rows have none
    t.calculo(
         QStringLiteral("QRDBText2"),
         [](const Relatorio::Ambiente &a) {
             return a.linhas && !a.linhas->isEmpty() ? a.linhas->first().value(QStringLiteral("SerieAno")).toString()
                                                     : QString();
         },
         {0, y + 6, w, 5})
        .alinha(Qt::AlignCenter);
    t.altura(y + 12);

    // The widths add up to 190 mm, 20 + 80 + 30 + 30 + 30, which puts the two average columns at
    // 130 and 160.
    r->coluna(QStringLiteral("CÓDIGO"), cAluno, 20).id(QStringLiteral("QRDBText4"));
    r->coluna(QStringLiteral("ALUNO"), cAluno1, 80).id(QStringLiteral("QRDBText1"));
    r->coluna(QStringLiteral("TURMA"), cDescricao, 30).id(QStringLiteral("QRDBText5"));
    r->coluna(QStringLiteral("MÉDIA PARCIAL"), cMediaParcial, 30, Qt::AlignRight)
        .casas(1)
        .id(QStringLiteral("QRDBText3"));
    r->coluna(QStringLiteral("MÉDIA FINAL"), cMediaFinal, 30, Qt::AlignRight).casas(1).id(QStringLiteral("QRDBText12"));

    Relatorio::Banda &s = r->sumario();
    s.linha(QStringLiteral("lnSumario"), {0, 1, w, 0});
    s.texto(QStringLiteral("lbPagina"), QStringLiteral("Pág.:"), {0, 2, 12, 5});
    s.pagina(QStringLiteral("lbNumPagina"), {12, 2, 15, 5}, QStringLiteral("%1"));
    s.texto(QStringLiteral("QRLabel6"), QStringLiteral("Médias geral....."), {95, 2, 35, 5}).negrito();
    // Placed at 130 and 160, 30 wide and aligned right, so the general means stand under their
    // columns. A change to the column widths has to be carried over to these positions.
    s.texto(QStringLiteral("QRLabel7"), mediaParcialGeral, {130, 2, 30, 5}).negrito().alinha(Qt::AlignRight);
    s.texto(QStringLiteral("QRLabel8"), mediaFinalGeral, {160, 2, 30, 5}).negrito().alinha(Qt::AlignRight);
    r->dados(linhas);
    return r;
}

} // namespace MediasFinais
