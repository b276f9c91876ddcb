/*
 * Lays out two sheets of grade components for a class and subject: one with the year's stored
 * values, one with empty boxes to fill in by hand. Both index the class's students by code, join
 * them to a second set of rows, build one map per printed line, sort the lines and pass them to
 * the report. The keys of those maps are the field names that the detail band reads, so both sides
 * must change together. The detail lambdas capture by value because the returned report outlives
 * the function that made them.
 */
#include "FichasComponentes.h"

#include "Comando.h"
#include "DadosLancamento.h"
#include "ListaImpressa.h"
#include "Numeros.h"
#include "OrdemNomes.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include "Banco.h"

#include <QSqlError>

using namespace DadosLancamento;

namespace {

// Column heads in the order of the fields atividade, teste, teste2, prova and resultado. Head and
// value are matched by index alone, so "AEX" stands over teste and "T" over teste2.
const char *const kComponentes[] = {"AS", "AEX", "T", "P", "RT"};

QString situacaoAno(const QString &letra)
{
    if (letra == QLatin1String("T"))
        return TextosResultado::Transferido;
    if (letra == QLatin1String("E"))
        return TextosResultado::Desistente;
    if (letra == QLatin1String("D"))
        return TextosResultado::Desligado;
    // Any other letter gives an empty text, which the callers take as no status from the letter.
    return {};
}

// The school header of the sheets: Cabecalho1, Cabecalho2 and both logos.
Relatorio::Escola cabecalho(const QSqlDatabase &db)
{
    Relatorio::Escola e = ListaImpressa::escola(db);
    e.Cabecalho3.clear();
    return e;
}

} // namespace

std::unique_ptr<Relatorio> FichaAnotacoesAno(const QSqlDatabase &db, int ano, const QString &turma,
                                              const QString &disciplina, QString *mensagem)
{
    bool ok = true;
    QString erro;
    const QList<AlunoTurma> alunos = alunosDaTurma(db, ano, turma, &ok, &erro);
    // The components are read only if the students were, so erro still holds the message of the
    // first failure.
    const QList<ComponentesPeriodo> componentes = ok ? componentesDoAno(db, ano, turma, disciplina, &ok, &erro)
                                                     : QList<ComponentesPeriodo>();
    if (!ok) {
        if (mensagem)
            *mensagem = erro;
        return nullptr;
    }
    QHash<QString, AlunoTurma> porCodigo;
    for (const AlunoTurma &a : alunos)
        porCodigo.insert(a.codigo, a);
    // one sheet row per student with component rows, periods 1 to 4 in their columns
    QMap<QString, QVariantMap> folha;
    for (const ComponentesPeriodo &p : componentes) {
        // A component row whose student is not in the class list still gets a line, built from a
        // default AlunoTurma.
        const AlunoTurma a = porCodigo.value(p.c.aluno);
        // The first row of a student creates the map entry; rows of later periods add their
        // columns to the same line and rewrite the four common fields with equal values.
        QVariantMap &l = folha[p.c.aluno];
        l.insert(QStringLiteral("codigo"), p.c.aluno);
        l.insert(QStringLiteral("aluno"), a.nome);
        l.insert(QStringLiteral("situacao"), a.inativo() ? a.situacao : QString());
        l.insert(QStringLiteral("dispensa"), a.dispensado(disciplina) ? QStringLiteral("S") : QStringLiteral("N"));
        // A row of another period adds no values, though its student keeps the line. Period 4 is
        // stored in the line, but the detail band below prints only 1 to 3.
        if (p.unidade >= 1 && p.unidade <= 4) {
            const QStringList nomes{QStringLiteral("atividade"), QStringLiteral("teste"), QStringLiteral("teste2"),
                                    QStringLiteral("prova")};
            // Values come in hundredths and are stored as decimals, so 750 becomes 7.5. A missing
            // component becomes a null QVariant and prints blank.
            for (int i = 0; i < 4; ++i)
                l.insert(nomes[i] + QString::number(p.unidade),
                         p.c.valor[i] ? QVariant(double(*p.c.valor[i]) / 100.0) : QVariant());
            l.insert(QStringLiteral("resultado%1").arg(p.unidade), double(p.c.soma()) / 100.0);
        }
    }
    // QMap returns the lines in code order, and the stable sort keeps that order among students
    // whose names compare equal.
    QList<QVariantMap> linhas = folha.values();
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::menor(a.value(QStringLiteral("aluno")).toString(), b.value(QStringLiteral("aluno")).toString());
    });

    auto r = std::make_unique<Relatorio>(QStringLiteral("FICHA DE ANOTAÇÕES DE ATIVIDADES, TESTES E PROVAS"));
    r->paisagem().escola(cabecalho(db));
    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("FICHA DE ANOTAÇÕES DE ATIVIDADES, TESTES E PROVAS"), {0, 0, 0, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("TURMA"), QStringLiteral("Turma: ") + descricaoTurma(db, turma), {0, 8, 130, 5});
    cab.texto(QStringLiteral("DISCIPLINA"), QStringLiteral("Disciplina: ") + nomeDisciplina(db, disciplina),
              {135, 8, 0, 5});
    // column heads: code, name, three periods of five, and three heads over empty columns
    auto &col = r->colunas();
    col.texto(QStringLiteral("hCodigo"), QStringLiteral("CÓDIGO"), {0, 6, 14, 5}).fonte(7, true);
    col.texto(QStringLiteral("hAluno"), QStringLiteral("ALUNO"), {14, 6, 70, 5}).fonte(7, true);
    // x0 is where the name column ends (14 + 70). Each period takes 5 columns of 11, so the second
    // starts at 84 + 55 = 139.
    const double x0 = 84, larg = 11;
    for (int p = 0; p < 3; ++p) {
        const double xp = x0 + p * 5 * larg;
        col.texto(QStringLiteral("hTrimestre%1").arg(p + 1), QStringLiteral("%1º TRIMESTRE").arg(p + 1),
                  {xp, 0, 5 * larg, 5})
            .fonte(7, true)
            .alinha(Qt::AlignCenter)
            .borda();
        for (int c = 0; c < 5; ++c)
            col.texto(QStringLiteral("h%1%2").arg(QString::fromLatin1(kComponentes[c])).arg(p + 1),
                      QString::fromLatin1(kComponentes[c]), {xp + c * larg, 6, larg, 5})
                .fonte(7, true)
                .alinha(Qt::AlignCenter);
    }
    // The three final columns start at 84 + 15 * 11 = 249 and end at 285. The detail band has no
    // item under them.
    const double xf = x0 + 15 * larg;
    const QStringList finais{QStringLiteral("PROVÃO"), QStringLiteral("TP"), QStringLiteral("MF")};
    for (int i = 0; i < 3; ++i)
        col.texto(QStringLiteral("h%1").arg(finais[i]), finais[i], {xf + i * 12, 6, 12, 5}).fonte(7, true).alinha(Qt::AlignCenter);

    auto &det = r->detalhe();
    det.campo(QStringLiteral("codigo"), QStringLiteral("codigo"), {0, 0, 14, 5}).fonte(7);
    det.campo(QStringLiteral("aluno"), QStringLiteral("aluno"), {14, 0, 70, 5}).fonte(7);
    // a line of an exempt or inactive student shows its status, and its values in white
    auto oculta = [](const Relatorio::Ambiente &a) {
        return a.texto(QStringLiteral("dispensa")) == QLatin1String("S")
               || !a.texto(QStringLiteral("situacao")).isEmpty();
    };
    // The status is printed over the first columns of period 1, which is why the values of such a
    // line turn white instead of showing through it. A status from the letter wins over the
    // exemption, so a transferred student who is also exempt shows as transferred.
    det.calculo(
           QStringLiteral("lbSituacao"),
           [oculta](const Relatorio::Ambiente &a) {
               if (!oculta(a))
                   return QString();
               const QString s = situacaoAno(a.texto(QStringLiteral("situacao")));
               return s.isEmpty() ? TextosResultado::Dispensado : s;
           },
           {x0, 0, 40, 5})
        .fonte(7, true);
    const QStringList nomes{QStringLiteral("atividade"), QStringLiteral("teste"), QStringLiteral("teste2"),
                            QStringLiteral("prova"), QStringLiteral("resultado")};
    for (int p = 1; p <= 3; ++p)
        for (int c = 0; c < 5; ++c) {
            // Must give the same key as the loop that filled the lines. The period digit goes
            // after the whole name: teste in period 2 is "teste2", while teste2 in period 1 is
            // "teste21", so the two never collide.
            const QString campo = c == 4 ? QStringLiteral("resultado%1").arg(p) : nomes[c] + QString::number(p);
            det.calculo(
                   campo,
                   [campo](const Relatorio::Ambiente &a) {
                       // The decimal is turned back into hundredths for printing. A zero prints
                       // blank just like a missing value, so the sheet does not tell the two
                       // apart.
                       const auto v = Numeros::centesimos(a.valor(campo));
                       return !v || *v == 0 ? QString() : Numeros::textoCentesimos(*v, 1);
                   },
                   {x0 + ((p - 1) * 5 + c) * larg, 0, larg, 5})
                .fonte(7)
                .alinha(Qt::AlignRight | Qt::AlignVCenter)
                .cor([oculta](const Relatorio::Ambiente &a) { return oculta(a) ? QColor(Qt::white) : QColor(Qt::black); });
        }
    r->dados(linhas);
    return r;
}

std::unique_ptr<Relatorio> FichaAnotacoesProfessor(const QSqlDatabase &db, int ano, const QString &turma,
                                                    const QString &disciplina, int unidade, OrdemFicha ordem,
                                                    QString *mensagem)
{
    bool ok = true;
    QString erro;
    const QList<AlunoTurma> alunos = alunosDaTurma(db, ano, turma, &ok, &erro);
    // the enrolments of the class with the name copy they carry
    QList<QVariantMap> linhas;
    Comando q(db);
    // The enrolments are queried only if the class list was read. The message follows the same
    // split: the query's error when ok is still true, the earlier error otherwise.
    if (!ok
        || !q.executa(QStringLiteral("select Aluno, Aluno1 from tmatricula1 where Ano = :ano and Turma = :turma "
                                     "order by Codigo"),
                      {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}})) {
        if (mensagem)
            *mensagem = ok ? q.erro() : erro;
        return nullptr;
    }
    QHash<QString, AlunoTurma> porCodigo;
    for (const AlunoTurma &a : alunos)
        porCodigo.insert(a.codigo, a);
    while (q.proxima()) {
        const QString codigo = q.valor(0).toString();
        const AlunoTurma a = porCodigo.value(codigo);
        // The exemption is set first and a status from the letter replaces it, so the letter wins
        // here as in the year's sheet.
        QString situacao = a.dispensado(disciplina) ? TextosResultado::DispensadoFicha : QString();
        if (const QString s = situacaoAno(a.situacao); !s.isEmpty())
            situacao = s;
        linhas << QVariantMap{{QStringLiteral("Codigo"), codigo},
                              {QStringLiteral("Aluno"), q.valor(1).toString()},
                              {QStringLiteral("situacao"), situacao}};
    }
    // Checked before any layout, so a class without enrolments gives a message and not an empty
    // sheet.
    if (linhas.isEmpty()) {
        if (mensagem)
            *mensagem = QStringLiteral("Não existe Alunos Cadastrados para serem exibidos por essa Turma.");
        return nullptr;
    }
    const QString chave = ordem == OrdemFicha::Codigo ? QStringLiteral("Codigo") : QStringLiteral("Aluno");
    // Codes compare as text, so "10" comes before "9" unless codes are padded to equal length.
    // Names go through OrdemNomes, and equal names keep the query's order by code.
    std::stable_sort(linhas.begin(), linhas.end(), [&chave, ordem](const QVariantMap &a, const QVariantMap &b) {
        return ordem == OrdemFicha::Codigo ? a.value(chave).toString() < b.value(chave).toString()
                                           : OrdemNomes::menor(a.value(chave).toString(), b.value(chave).toString());
    });

    auto r = std::make_unique<Relatorio>(QStringLiteral("FICHA DE ANOTAÇÕES DE ATIVIDADES, TESTES E PROVAS"));
    r->escola(cabecalho(db));
    auto &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("lbTitulo"), QStringLiteral("FICHA DE ANOTAÇÕES DE ATIVIDADES, TESTES E PROVAS"), {0, 0, 0, 7})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("TURMA"), QStringLiteral("Turma: ") + descricaoTurma(db, turma), {0, 8, 90, 5});
    cab.texto(QStringLiteral("DISCIPLINA"), QStringLiteral("Disciplina: ") + nomeDisciplina(db, disciplina),
              {90, 8, 70, 5});
    // The period is only printed in the heading; it selects no rows.
    cab.texto(QStringLiteral("UNIDADE"), QStringLiteral("UN/TRIM: ") + QString::number(unidade), {160, 8, 30, 5});
    auto &col = r->colunas();
    // This head spans three detail fields, code, name and situation: 14 + 60 + 31 = 105, where the
    // boxes begin.
    col.texto(QStringLiteral("hAlunos"), QStringLiteral("ALUNOS"), {0, 5, 105, 5}).fonte(8, true);
    col.texto(QStringLiteral("hAtividades"), QStringLiteral("ATIVIDADES"), {105, 0, 17, 5}).fonte(7, true).alinha(Qt::AlignCenter);
    col.texto(QStringLiteral("hEmSala"), QStringLiteral("EM SALA"), {105, 5, 17, 5}).fonte(7, true).alinha(Qt::AlignCenter);
    const QStringList cabecas{QStringLiteral("AEx"), QStringLiteral("TESTE"), QStringLiteral("PROVA"), QStringLiteral("RT")};
    for (int i = 0; i < cabecas.size(); ++i)
        col.texto(QStringLiteral("h") + cabecas[i], cabecas[i], {122 + i * 17.0, 5, 17, 5}).fonte(7, true).alinha(Qt::AlignCenter);
    auto &det = r->detalhe();
    det.campo(QStringLiteral("Codigo"), QStringLiteral("Codigo"), {0, 0, 14, 6}).fonte(8);
    det.campo(QStringLiteral("Aluno"), QStringLiteral("Aluno"), {14, 0, 60, 6}).fonte(8);
    det.campo(QStringLiteral("situacao"), QStringLiteral("situacao"), {74, 0, 31, 6}).fonte(7, true);
    // Five boxes of 17 run from 105 to 190. The first lies under "ATIVIDADES / EM SALA" and the
    // other four under cabecas, which start at 122, so widths must change in both places.
    for (int i = 0; i < 5; ++i)
        det.caixa(QStringLiteral("cx%1").arg(i), {105 + i * 17.0, 0, 17, 6});
    r->sumario().texto(QStringLiteral("lbObservacoes"), QStringLiteral("OBSERVAÇÕES"), {0, 4, 60, 6}).fonte(9, true);
    r->dados(linhas);
    return r;
}
