/*
 * Builds one printable record sheet per student, or a message saying why there is none.
 * FichaIndividual first reads the students, grades, year-result look-ups, settings and school, and
 * a read that reports an error ends the run before a sheet is made. For each student it then
 * prepares the grades, derives the year result from them and has TF_Certificado2 lay out the page.
 * The grid is joined by item id: grades stores the values under the ids that the layout gives its
 * fields, so both sides must take them from the same id helpers.
 */
#include "FichaIndividual.h"

#include "BoletimAluno.h"
#include "CelulasImpressas.h"
#include "Comando.h"
#include "DadosImpressao.h"
#include "DadosNotas.h"
#include "Empresa.h"
#include "LayoutNotas.h"
#include "LinhaFoto.h"
#include "ListaImpressa.h"
#include "Relatorio.h"
#include "SituacaoAnual.h"
#include "TextosData.h"
#include "TextosDocumentos.h"
#include "TextosResultado.h"

#include <algorithm>

namespace {

using namespace TextosResultado;

// Subjects in one grid of the sheet; more go on over further grids on the following pages.
constexpr int ColunasGrade = 16;

QString campo(const char *nome, int i) { return QLatin1String(nome) + QString::number(i); }

// The item ids of the grid, column n (1..16): heading d<n>; the mark of period k (1..5) m<10n+2k>
// and its absences m<10n+2k+1>, except column 10's last two, m110a and m111a, because m110 and
// m111 are column 1's final exam and final average; final exam m<n>10, final average m<n>11;
// absences of the year F01..F16.
QString idNota(int n, int k)
{
    // Column 1 runs from m12 to m20 and column 16 ends at m170. The final exams are m110, m210 and
    // so on up to m1610, so m110 is the one id both rules would give, at column 10, period 5.
    const int v = 10 * n + 2 * k;
    return n == 10 && k == 5 ? QStringLiteral("m110a") : QStringLiteral("m%1").arg(v);
}
QString idFaltas(int n, int k)
{
    // One above the mark's number: column 3, period 2 has its mark in m34 and its absences in m35.
    const int v = 10 * n + 2 * k + 1;
    return n == 10 && k == 5 ? QStringLiteral("m111a") : QStringLiteral("m%1").arg(v);
}
QString idProvaFinal(int n) { return u'm' + QString::number(n) + QStringLiteral("10"); }
QString idMediaFinal(int n) { return u'm' + QString::number(n) + QStringLiteral("11"); }
// Padded to two digits, so column 3 is F03 and column 12 is F12. The grade rows use F1 to F5 for
// the absences of a period, which are other values.
QString idTotalFaltas(int n) { return QStringLiteral("F%1").arg(n, 2, 10, QLatin1Char('0')); }

// A subject's name written downwards: each character followed by a line break.
QString vertical(const QString &nome)
{
    QString r;
    for (const QChar c : nome)
        r += c + QLatin1Char('\n');
    return r;
}

// The grades of a sheet (the layout's TNota), in print order: the report card's rows of the
// student (curriculum subjects only, marks above 0 with one decimal, else "-", "DISP" in the
// marks of an exempt subject, the council mark as final exam and final average) with the
// subject's name as the grade row stores it and "DISPENSADO" as an exempt subject's result.
QList<QVariantMap> notasDaFicha(const DadosImpressao::NotasAlunos &dados, const QString &aluno,
                                const ParametrosNotas &ano, QStringList *dispensas)
{
    // Works on its own copy of the report card's rows. dispensas is written without a null check,
    // so the caller must pass a valid list.
    BoletimAluno b = MontaBoletimAluno(dados, aluno, ano);
    for (QVariantMap &m : b.linhas) {
        const QString disc = m.value(QStringLiteral("Diciplina")).toString();
        // A subject without a stored grade row keeps whatever the report card put in Diciplina1.
        if (const QVariantMap *n = dados.nota(aluno, disc))
            m.insert(QStringLiteral("Diciplina1"), n->value(QStringLiteral("Diciplina1")));
        if (m.value(QStringLiteral("Resultado")).toString() == Dispensado)
            m.insert(QStringLiteral("Resultado"), DispensadoSemA);
    }
    // Sequencia is compared as text, and the stable sort leaves subjects with equal values in the
    // report card's order.
    std::stable_sort(b.linhas.begin(), b.linhas.end(), [](const QVariantMap &x, const QVariantMap &y) {
        return x.value(QStringLiteral("Sequencia")).toString() < y.value(QStringLiteral("Sequencia")).toString();
    });
    *dispensas = b.dispensas;
    return b.linhas;
}

// The rows of a student's sheet: one per grid of 16 subjects, each holding the grid's cells by
// item id. Fields left out print nothing.
QList<QVariantMap> grades(const QString &aluno, const QList<QVariantMap> &notas)
{
    QList<QVariantMap> r;
    // 20 subjects give two rows, one with 16 columns and one with 4; 16 give a single row and none
    // gives an empty list. Column n of a grid is subject inicio + n - 1, so column 1 of the second
    // grid is index 16.
    for (int inicio = 0; inicio < notas.size(); inicio += ColunasGrade) {
        // Every grid of the student carries the same Aluno value. The layout groups on it, which
        // keeps the closing sentence after the last grid instead of after each one.
        QVariantMap g{{QStringLiteral("Aluno"), aluno}};
        for (int n = 1; n <= ColunasGrade && inicio + n - 1 < notas.size(); ++n) {
            const QVariantMap &m = notas[inicio + n - 1];
            // A null or absent column leaves the id out of the row, so its cell stays blank.
            const auto poe = [&](const QString &id, const QString &c) {
                const QVariant v = m.value(c);
                if (!v.isNull())
                    g.insert(id, v.toString());
            };
            g.insert(campo("d", n), vertical(m.value(QStringLiteral("Diciplina1")).toString()));
            for (int k = 1; k <= 5; ++k) {
                poe(idNota(n, k), campo("Nota", k));
                poe(idFaltas(n, k), campo("F", k));
            }
            poe(idProvaFinal(n), QStringLiteral("ProvaFinal"));
            poe(idMediaFinal(n), QStringLiteral("MediaFinal"));
            poe(idTotalFaltas(n), QStringLiteral("Faltas"));
        }
        r << g;
    }
    return r;
}

QString texto(const QVariantMap &m, const char *c) { return m.value(QLatin1String(c)).toString(); }

} // namespace

// Fixed texts such as the identity, the sentence and the signatures are set here from the
// arguments; only the grid's fields are filled from the rows handed over at the end. Positions
// within a band start at its own top left corner.
std::unique_ptr<Relatorio> TF_Certificado2(const OpcoesFicha &o, const EscolaFicha &c, const FolhaFicha &a)
{
    using Ambiente = Relatorio::Ambiente;
    auto r = LayoutNotas::novo(QStringLiteral("Ficha Individual"), 8);
    // Side margins of 10 leave 190 of the A4 width of 210, the full width used by the bands below.
    r->margens(10, 8, 10, 8);
    r->escola(c.escola);
    const auto e = [&](const char *col) { return c.escola.valor(QLatin1String(col)).toString(); };

    // page header: the school's address and the title; the student on every page of the sheet
    Relatorio::Banda &cab = r->cabecalhoPagina();
    cab.texto(QStringLiteral("QRMemo1"),
              e("Rua") + QStringLiteral("- CEP ") + e("Cep") + u' ' + e("Cidade") + u'/' + e("Estado"), {0, 0, 190, 4})
        .fonte(8)
        .alinha(Qt::AlignCenter);
    cab.texto(QStringLiteral("QRLabel1"), QStringLiteral("Ficha Individual do Ano Letivo de %1").arg(o.ano),
              {0, 5, 190, 6})
        .fonte(12, true)
        .alinha(Qt::AlignCenter);
    const QVariantMap &al = a.aluno;
    const QDate nascimento = al.value(QStringLiteral("DataNasc")).toDate();
    // The continuum's text wins over everything else, then the chosen class's description; a
    // single student's sheet falls back on the class of the first grade row.
    const QString serieAno = o.continuum ? o.anos : (o.todaTurma ? o.descricaoTurma : a.turma1);
    const struct
    {
        const char *rotulo, *id;
        QString valor;
        double x, y, largura;
    } dados[] = {
        {"Nome do aluno:", "Aluno1", texto(al, "Aluno").trimmed(), 0, 13, 155},
        {"Endereço:", "Endereco", texto(al, "Endereco"), 0, 18, 72},
        {"Bairro:", "Bairro", texto(al, "Bairro"), 74, 18, 40},
        {"Cidade:", "Cidade", texto(al, "Cidade"), 116, 18, 39},
        {"Data de nascimento:", "DataNasc",
         nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 0, 23, 64},
        {"Naturalidade:", "Naturalidade", texto(al, "Naturalidade"), 66, 23, 89},
        {"Filiação:", "Filiacao", texto(al, "Pai") + QStringLiteral(" / ") + texto(al, "Mae"), 0, 28, 155},
        {"Série/ano:", "QRLabel37", serieAno, 0, 33, 155},
    };
    // The widest entries end at 155, which leaves the right side free for the photo frame at 162.
    for (const auto &d : dados) {
        const QString rotulo = QString::fromUtf8(d.rotulo);
        // The label's width is estimated from its character count and the value takes the rest:
        // "Bairro:" has 7 characters, so it gets 16 of the 40 and the value 24. The count is taken
        // after fromUtf8, because an accented letter is more than one byte in the source text.
        const double w = rotulo.size() * 2.0 + 2;
        cab.texto(QStringLiteral("lb") + QLatin1String(d.id), rotulo, {d.x, d.y, w, 4.5}).fonte(8, true);
        cab.texto(QLatin1String(d.id), d.valor, {d.x + w, d.y, d.largura - w, 4.5}).fonte(8);
    }
    cab.caixa(QStringLiteral("frFoto"), {162, 12, 28, 32});
    // Half a unit inside the frame on each side, so the picture does not cover its border.
    cab.imagem(QStringLiteral("foto"), DadosFoto(al.value(QStringLiteral("foto")), c.pastaFotos), {162.5, 12.5, 27, 31})
        .alinha(Qt::AlignCenter);
    cab.altura(46);

    // the grid, one row per 16 subjects, each after the first on a page of its own
    Relatorio::Banda &g = r->detalhe();
    g.novaPagina();
    // The 16 columns share the 150 left of the row titles, 9.375 each, so the last one ends at
    // 190. The heading is 46 high and the 13 rows of 5 bring the bottom, fim, to 111.
    const double x0 = 40, larg = 150.0 / ColunasGrade, hCab = 46, hLinha = 5;
    const int linhasGrade = 13;   // five periods of two rows, total absences, final exam, final average
    const double fim = hCab + linhasGrade * hLinha;
    g.caixa(QStringLiteral("frGrade"), {0, 0, 190, fim});
    g.texto(QStringLiteral("lbDisciplinas"), QStringLiteral("DISCIPLINAS / ÁREAS DE ESTUDO / ATIVIDADES"),
            {1, 2, x0 - 2, 20})
        .fonte(7, true)
        .estica()
        .alinha(Qt::AlignCenter);
    g.texto(QStringLiteral("lbBimestre"), QStringLiteral("BIMESTRE"), {1, hCab - 5, 14, 4.5}).fonte(6, true);
    g.linha(QStringLiteral("lnCabecalho"), {0, hCab, 190, 0});
    for (int i = 1; i < linhasGrade; ++i)
        g.linha(QStringLiteral("ln%1").arg(i), {i % 2 == 0 || i > 10 ? 0.0 : 12.0, hCab + i * hLinha, i % 2 == 0 || i > 10 ? 190.0 : 178.0, 0});
    g.linha(QStringLiteral("lnPeriodos"), {12, hCab, 0, 10 * hLinha});
    for (int n = 0; n < ColunasGrade; ++n)
        g.linha(QStringLiteral("col%1").arg(n + 1), {x0 + n * larg, 0, 0, fim});
    static const char *const romanos[] = {"I", "II", "III", "IV", "V"};
    for (int k = 1; k <= 5; ++k) {
        // Each period takes two rows: period 3 starts at 66 with its marks, and its absences
        // follow at 71.
        const double y = hCab + (k - 1) * 2 * hLinha;
        g.texto(QStringLiteral("lbPeriodo%1").arg(k), QLatin1String(romanos[k - 1]), {0, y, 12, 2 * hLinha})
            .fonte(8, true)
            .alinha(Qt::AlignCenter);
        g.texto(QStringLiteral("lbAvaliacao%1").arg(k), QStringLiteral("AVALIAÇÃO"), {13, y, x0 - 14, hLinha}).fonte(6);
        g.texto(QStringLiteral("lbFaltas%1").arg(k), QStringLiteral("FALTAS"), {13, y + hLinha, x0 - 14, hLinha}).fonte(6);
    }
    // The ten period rows end at 96. The three closing rows start at 96, 101 and 106 and meet the
    // frame at 111.
    const double yTotais = hCab + 10 * hLinha;
    g.texto(QStringLiteral("lbTotalFaltas"), QStringLiteral("TOTAL DE FALTAS"), {1, yTotais, x0 - 2, hLinha}).fonte(6, true);
    g.texto(QStringLiteral("lbRecuperacao"), QStringLiteral("RECUPERAÇÃO FINAL"), {1, yTotais + hLinha, x0 - 2, hLinha})
        .fonte(6, true);
    g.texto(QStringLiteral("lbMediaFinal"), QStringLiteral("MÉDIA FINAL"), {1, yTotais + 2 * hLinha, x0 - 2, hLinha})
        .fonte(6, true);
    // marks, final exams and final averages below the year's pass mark in red; texts that are
    // no number ("-", "DISP") in black
    const int media = c.media;
    // The colour is worked out for each printed row, after this function has returned, so the id
    // and the pass mark are captured by value; a reference to c could outlive the school data.
    // Both sides are in hundredths: with a pass mark of 500, "4.9" counts as 490 and is red, while
    // "5.0" is black.
    const auto corDa = [media](const QString &id) {
        return [id, media](const Ambiente &amb) {
            return CelulasImpressas::cor(
                CelulasImpressas::abaixoSemTolerancia(CelulasImpressas::centesimos(amb.texto(id)), media));
        };
    };
    for (int n = 1; n <= ColunasGrade; ++n) {
        const double x = x0 + (n - 1) * larg;
        // The item's name and the field it reads are the same id. Absences are passed with
        // colorida false, since a count of absences has nothing to do with the pass mark.
        const auto celula = [&](const QString &id, double y, bool colorida) {
            Relatorio::Item &it = g.campo(id, id, {x, y, larg, hLinha}).fonte(7).alinha(Qt::AlignCenter);
            if (colorida)
                it.cor(corDa(id));
        };
        // Aligned to the top because vertical puts each letter on a line of its own, so the name
        // runs down from the upper edge.
        g.campo(campo("d", n), campo("d", n), {x, 1, larg, hCab - 2}).fonte(6, true).alinha(Qt::AlignHCenter | Qt::AlignTop);
        for (int k = 1; k <= 5; ++k) {
            const double y = hCab + (k - 1) * 2 * hLinha;
            celula(idNota(n, k), y, true);
            celula(idFaltas(n, k), y + hLinha, false);
        }
        celula(idTotalFaltas(n), yTotais, false);
        celula(idProvaFinal(n), yTotais + hLinha, true);
        celula(idMediaFinal(n), yTotais + 2 * hLinha, true);
    }
    g.altura(fim + 2);

    // after the last grid: the closing sentence, the place and date, the signatures
    Relatorio::Banda &fecho = r->grupo(QStringLiteral("Aluno")).rodape();
    fecho.texto(QStringLiteral("mSituacao"),
                QStringLiteral("À vista dos resultados obtidos, o(a) aluno(a) ") + texto(al, "Aluno").trimmed()
                    + QStringLiteral(" é considerado(a) ") + a.situacao + QStringLiteral(" no(a) ") + NivelEnsino(o)
                    + QStringLiteral(" de acordo com o Regimento Interno deste Estabelecimento."),
                {0, 3, 190, 5})
        .fonte(10)
        .estica()
        .alinha(Qt::AlignJustify | Qt::AlignTop);
    fecho.altura(10);

    Relatorio::Banda &s = r->sumario();
    s.texto(QStringLiteral("ano"), e("Cidade") + u'/' + e("Estado") + u',' + DataExtenso(o.data), {0, 2, 190, 6})
        .fonte(10)
        .alinha(Qt::AlignCenter);
    s.imagem(QStringLiteral("as_secretario"), c.assinaturaEsquerda, {15, 12, 60, 18}).alinha(Qt::AlignCenter);
    s.imagem(QStringLiteral("as_diretor"), c.assinaturaDireita, {115, 12, 60, 18}).alinha(Qt::AlignCenter);
    // The two number pairs fill the 70 of the signature line: 8 for the caption and 27 for the
    // number, twice. The signature pictures end at 30, just above the line at 31.
    const auto assinatura = [&](double x, const QString &prefixo, const QString &cargo, const QString &nome,
                                const QString &reg, const QString &aut) {
        s.linha(QStringLiteral("ln") + prefixo, {x, 31, 70, 0});
        s.texto(QStringLiteral("lb") + prefixo, cargo, {x, 32, 70, 4}).fonte(8, true).alinha(Qt::AlignCenter);
        s.texto(prefixo, nome, {x, 36, 70, 4}).fonte(8).alinha(Qt::AlignCenter);
        s.texto(QStringLiteral("lbReg") + prefixo, QStringLiteral("Reg"), {x, 40, 8, 3.5}).fonte(6);
        s.texto(prefixo + QStringLiteral("RegN"), reg, {x + 8, 40, 27, 3.5}).fonte(6);
        s.texto(QStringLiteral("lbAut") + prefixo, QStringLiteral("Aut"), {x + 35, 40, 8, 3.5}).fonte(6);
        s.texto(prefixo + QStringLiteral("AutN"), aut, {x + 43, 40, 27, 3.5}).fonte(6);
    };
    assinatura(10, QStringLiteral("Secretario"), QStringLiteral("SECRETÁRIO(A)"), e("Secretario"), e("SecretarioRegN"),
               e("SecretarioAutN"));
    // the signer's caption is QRLabel31
    s.texto(QStringLiteral("QRLabel31"), o.vice ? QStringLiteral("Vice-Diretor(a)") : QStringLiteral("Diretor(a)"),
            {110, 32, 70, 4})
        .fonte(8, true)
        .alinha(Qt::AlignCenter);
    // Same measures as the assinatura block with x at 110, written out because the item names
    // differ; a change to one block has to be repeated in the other.
    s.linha(QStringLiteral("lnAssinante"), {110, 31, 70, 0});
    s.texto(QStringLiteral("Assinante"), o.vice ? e("subdiretor") : e("Diretor"), {110, 36, 70, 4})
        .fonte(8)
        .alinha(Qt::AlignCenter);
    s.texto(QStringLiteral("lbRegAssinante"), QStringLiteral("Reg"), {110, 40, 8, 3.5}).fonte(6);
    s.texto(QStringLiteral("AssinanteRegN"), o.vice ? e("subdiretorregn") : e("DiretorRegN"), {118, 40, 27, 3.5}).fonte(6);
    s.texto(QStringLiteral("lbAutAssinante"), QStringLiteral("Aut"), {145, 40, 8, 3.5}).fonte(6);
    s.texto(QStringLiteral("AssinanteAutN"), o.vice ? e("subdiretorautn") : e("DiretorAutN"), {153, 40, 27, 3.5}).fonte(6);
    s.altura(45);

    // The group value is the student's code, not the name, so it does not depend on how the name
    // is written.
    r->dados(grades(texto(al, "Codigo"), a.notas));
    return r;
}

namespace {

// The students the sheets are for: the class's enrolments of the year by name, or the one
// student. Columns: those the sheet prints.
const QString kColunasAluno = QStringLiteral("a.Codigo, a.Aluno, a.Endereco, a.Bairro, a.Cidade, a.foto, a.Naturalidade, "
                                             "a.Pai, a.Mae, a.DataNasc");

} // namespace

EscolaFicha EscolaDaFicha(const QSqlDatabase &db, const OpcoesFicha &o, QString *erro)
{
    EscolaFicha e;
    e.escola = ListaImpressa::escola(db, erro);
    e.media = DadosNotas::parametrosAno(db, o.ano).media;
    // Needs the school record read above, since the signatures are chosen from its row.
    const AssinaturasBoletim a = AssinaturasDoBoletim(e.escola.linha, o.assinaturaDigital, o.vice);
    e.assinaturaEsquerda = a.esquerda;
    e.assinaturaDireita = a.direita;
    e.pastaFotos = PastaFotosEscola(db.connectionName());
    return e;
}

// With the continuum and "5º/6º anos" the phrase reads "Continuun Curricular 2020/2021 5º/6º anos
// do Ensino Fundamental".
QString NivelEnsino(const OpcoesFicha &o)
{
    return (o.continuum ? QStringLiteral("Continuun Curricular 2020/2021 ") : QString()) + o.anos
           + QStringLiteral(" do Ensino Fundamental");
}

// Returns either a message and no batch, or a batch and an empty message. The choice of class or
// student is checked before the database is touched.
FichasIndividuais FichaIndividual(const QSqlDatabase &db, const OpcoesFicha &o, const Progresso &progresso)
{
    FichasIndividuais res;
    QList<QVariantMap> alunos;
    QString erro;
    if (o.todaTurma) {
        if (o.turma.trimmed().isEmpty()) {
            res.mensagem = TextosDocumentos::SelecioneTurma;
            return res;
        }
        // distinct keeps a student with several enrolment rows in the class and year from getting
        // several sheets. The code as second sort key gives students of the same name a fixed
        // order.
        alunos = linhas(db,
                        QStringLiteral("select distinct ") + kColunasAluno
                            + QStringLiteral(" from taluno a join tmatricula1 m on a.Codigo = m.Aluno "
                                             "where m.Turma = :turma and m.Ano = :ano order by a.Aluno, a.Codigo"),
                        {{QStringLiteral("turma"), o.turma}, {QStringLiteral("ano"), o.ano}}, &erro);
        // Set only when the read itself went well, so a database message is not replaced by the
        // one for an empty class.
        if (erro.isEmpty() && alunos.isEmpty())
            erro = TextosDocumentos::TurmaSemAluno;
    } else {
        if (o.aluno.trimmed().isEmpty()) {
            res.mensagem = TextosDocumentos::SelecioneAluno;
            return res;
        }
        // Enrolment in the year is not asked for here; a student without grades that year ends up
        // in semFicha instead.
        alunos = linhas(db, QStringLiteral("select ") + kColunasAluno + QStringLiteral(" from taluno a where a.Codigo = :codigo"),
                        {{QStringLiteral("codigo"), o.aluno}}, &erro);
        if (erro.isEmpty() && alunos.isEmpty())
            erro = TextosDocumentos::AlunoNaoEncontrado;
    }
    if (!erro.isEmpty()) {
        res.mensagem = erro;
        return res;
    }

    // Same order as alunos, so one index serves both lists in the loop below.
    QStringList codigos;
    for (const QVariantMap &a : std::as_const(alunos))
        codigos << a.value(QStringLiteral("Codigo")).toString();
    const DadosImpressao::NotasAlunos notas = DadosImpressao::leNotas(db, o.ano, codigos);
    if (!notas.ok) {
        res.mensagem = notas.erro.isEmpty() ? QStringLiteral("Não foi possível ler as notas do ano.") : notas.erro;
        return res;
    }
    // the year result's look-ups of every student at once; a failed one stops every sheet
    const LeiturasSituacao lidas = LeSituacoes(db, codigos, o.ano);
    if (!lidas.erro.isEmpty()) {
        res.mensagem = lidas.erro;
        return res;
    }
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db, o.ano);
    // erro is still empty here because the check after the student query returns otherwise, so it
    // can be used again.
    const EscolaFicha escola = EscolaDaFicha(db, o, &erro);
    if (!erro.isEmpty()) {
        res.mensagem = erro;
        return res;
    }

    // Made only after the reads, which is why fichas is null whenever mensagem is set.
    auto lote = std::make_unique<LoteRelatorios>(QStringLiteral("Ficha Individual"));
    for (int i = 0; i < alunos.size(); ++i) {
        FolhaFicha a;
        a.aluno = alunos[i];
        const QString codigo = codigos[i];
        // Reported before the grades are looked at, so students who get no sheet count as steps
        // too.
        informa(progresso, a.aluno.value(QStringLiteral("Aluno")).toString(), i, int(alunos.size()));
        QStringList dispensas;
        a.notas = notasDaFicha(notas, codigo, parametros, &dispensas);
        // Must come before the year result, which takes the first grade row. If every student is
        // skipped the batch is returned without sheets and only semFicha tells why.
        if (a.notas.isEmpty()) {
            res.semFicha << a.aluno.value(QStringLiteral("Aluno")).toString();
            continue;
        }
        // the class of the first curriculum grade row, in the order the grade rows are stored
        const QVariantMap *primeira = nullptr;
        // The rows are in print order by now, so the earliest stored one is searched by the lowest
        // Codigo: of 120, 87 and 95 it is 87. The codes are compared as numbers because as text
        // "120" would come before "87". primeira points into notas, which outlives the loop.
        for (const QVariantMap &m : std::as_const(a.notas)) {
            const QVariantMap *n = notas.nota(codigo, m.value(QStringLiteral("Diciplina")).toString());
            if (n && (!primeira || n->value(QStringLiteral("Codigo")).toLongLong()
                                       < primeira->value(QStringLiteral("Codigo")).toLongLong()))
                primeira = n;
        }
        a.turma1 = primeira ? primeira->value(QStringLiteral("Turma1")).toString() : QString();
        // Uses the look-ups already read for the whole list through lidas. When no result comes
        // back the text is empty, and the sentence prints with nothing in that place.
        a.situacao = SituacaoAnualAluno(db, a.notas.first().value(QStringLiteral("Aluno")).toString(),
                                        LinhasSituacao(a.notas), dispensas, o.ano, OpcoesSituacao::fichaIndividual(),
                                        nullptr, &lidas)
                         .value_or(QString());
        lote->adiciona(TF_Certificado2(o, escola, a));
    }
    // The loop's last report is one short of the total, so this one brings the progress to its
    // end.
    informa(progresso, QString(), int(alunos.size()), int(alunos.size()));
    res.fichas = std::move(lote);
    return res;
}
