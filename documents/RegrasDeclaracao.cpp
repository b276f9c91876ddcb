/*
 * Produces the texts of school declarations by filling tags such as #NOMEALUNO# in fixed
 * templates. CarregaAlunoDeclaracao reads the student's record, marks and result of the year;
 * EtiquetasDeclaracao turns these and the entries of EntradasDeclaracao into a list of tags and
 * values; MontaDeclaracao takes a copy of the template for the kind and puts each value in.
 * DeclaracaoWord stands apart: it fills a document template that has its own marks and takes only
 * the student's name.
 */
#include "RegrasDeclaracao.h"

#include "CalculoNotas.h"
#include "Comando.h"
#include "DadosNotas.h"
#include "DocumentoOdt.h"
#include "IniFile.h"
#include "Numeros.h"
#include "Pasta.h"
#include "PastaDocumentos.h"
#include "SituacaoAnual.h"
#include "TextosData.h"
#include "TextosResultado.h"
#include "ValorExtenso.h"

#include <array>

namespace {

// The eleven templates, Memo1 to Memo11, line by line as written (blanks count); Memo9 ends with
// the school's citation.
const std::array<QStringList, 11> &memos()
{
    // Built once, on the first call, and shared from then on. The place in the array is the memo
    // number less one, so Memo4 must keep its place, though empty, or the numbers in kModelos
    // would point at the wrong text.
    static const std::array<QStringList, 11> m = {{
        // Memo1
        {QStringLiteral(
             "Declaro para os devidos fins que o aluno (a) #NOMEALUNO#  filho(a) de #PAIMAE#, natural de #NATURALUF#, "
             "nascido no dia #DATANASC# foi #APROVREPROV# no #SERIES# do Ensino Fundamental no ano letivo #ANO# neste "
             "Estabelecimento de Ensino.  O aluno(a) está apto(a) a cursar o #SERIEA# do #TIPOENSINO#."),
         QStringLiteral(""),
         QStringLiteral("Seu histórico encontra-se em andamento e será entregue no prazo de #PRAZOENTREGA# dias. ")},
        // Memo2
        {QStringLiteral(
             "Declaro para os devidos fins, que #NOMEALUNO# nascido(a) em #DATANASC#, filho(a) de #PAIMAE#, natural de "
             "#NATURALUF# residente e domiciliado na(o)  #ENDERECO# está devidamente matriculado(a) neste "
             "Estabelecimento de Ensino cursando o(a) #SERIES# do Ensino Fundamental no ano letivo de #ANO#. "),
         QStringLiteral("")},
        // Memo3
        {QStringLiteral("Declaro para os devidos fins que a aluno (a) #NOMEALUNO# filho(a) de #PAIMAE#, natural de "
                        "#NATURALUF#, nascido em #DATANASC# foi DESISTENTE no #SERIES# do Ensino Fundamental no ano "
                        "letivo de #ANO# neste Estabelecimento de Ensino.  "),
         QStringLiteral(""), QStringLiteral("O aluno(a) está apto a cursar o #SERIEA# do #TIPOENSINO#."),
         QStringLiteral(""), QStringLiteral("")},
        // Memo4: the working copy
        {},
        // Memo5
        {QStringLiteral(
             "Declaro para os devidos fins que, #NOMEALUNO#, filho(a) de #PAIMAE#, nascido(a) em #DATANASC#, está "
             "cursando neste Estabelecimento de Ensino o(a) #SERIES# do Ensino Fundamental, no ano letivo de #ANO#."),
         QStringLiteral(""), QStringLiteral(""),
         QStringLiteral(" O Histórico encontra-se em andamento e será entregue no prazo de #PRAZOENTREGA# dias.")},
        // Memo6
        {QStringLiteral(" Por determinação das Normas Disciplinares deste Estabelecimento de Ensino, declaro suspenso "
                        "das atividades escolares o(a) aluno(a) #NOMEALUNO# estudante do #SERIES# do Ensino "
                        "Fundamental por #DIAS# (#DIASEXTENSO#) #DIASPLURAL# a partir do dia #DIAINICIO# até o dia "
                        "#DIATERMINO# com retorno no dia #DIARETORNO#."),
         QStringLiteral(""), QStringLiteral("")},
        // Memo7
        {QStringLiteral("Este Diretor de Disciplina, #DIRETORDISCIPLINA#,"), QStringLiteral(""),
         QStringLiteral("Informo a(o) Sr(a) #NOMERESPONSAVEL#, responsável pelo aluno(a) ZDQ #NOMEALUNO# do(a) "
                        "#DTURMA#, que o mesmo se encontra em SUSPENSÃO por #DIAS#  (#DIASEXTENSO#) #DIASPLURAL#  (a "
                        "partir do dia #DIAINICIO# até o dia #DIATERMINO#) desta Instituição de Ensino, por motivo de "
                        "indisciplina e atitudes comportamentais incompatíveis com os padrões da escola. (conforme o "
                        "§3 das transgressões disciplinares de natureza grave. \"Ter atitudes ou relações "
                        "comportamentais incompatíveis com os padrões da escola, SZDQ\")"),
         QStringLiteral(""), QStringLiteral(")"), QStringLiteral("")},
        // Memo8
        {QStringLiteral("Declaro para os devidos fins que o aluno (a) #NOMEALUNO#  filho(a) de #PAIMAE#, natural de "
                        "#NATURALUF#, nascido no dia #DATANASC# foi #APROVREPROV# no Continuum Curricular no(a)  "
                        "#SERIES#  do Ensino Fundamental  no ano letivo #ANO# neste Estabelecimento de Ensino.  "),
         QStringLiteral(""), QStringLiteral("O aluno(a) está apto(a) a cursar o #SERIEA# do #TIPOENSINO#."),
         QStringLiteral(""),
         QStringLiteral("Seu histórico encontra-se em andamento e será entregue no prazo de #PRAZOENTREGA# dias. ")},
        // Memo9
        {QStringLiteral(
            "Declaro para os devidos fins, que #NOMEALUNO# nascido(a) em #DATANASC#, filho(a) de #PAIMAE#, natural de "
            "#NATURALUF# residente e domiciliado na(o)  #ENDERECO# está devidamente matriculado(a) neste "
            "Estabelecimento de Ensino cursando o Continuum Curricular  2020/2021 (#SERIES#) com base na ")},
        // Memo10
        {QStringLiteral("Declaro para os devidos fins que a aluno (a) #NOMEALUNO# filho(a) de #PAIMAE#, natural de "
                        "#NATURALUF#, nascido em #DATANASC# foi DESISTENTE no Continuum Curricular no(a) #SERIES# do "
                        "Ensino Fundamental no ano letivo de #ANO# neste Estabelecimento de Ensino.  "),
         QStringLiteral(""), QStringLiteral("O aluno(a) está apto a cursar o #SERIEA# do #TIPOENSINO#."),
         QStringLiteral(""), QStringLiteral("")},
        // Memo11
        {QStringLiteral("Declaro para os devidos fins que, #NOMEALUNO#, filho(a) de #PAIMAE#, nascido(a) em "
                        "#DATANASC#, está cursando neste Estabelecimento de Ensino o Continuum Curricular  o(a) "
                        "#SERIES# do Ensino Fundamental, no ano letivo de #ANO#."),
         QStringLiteral(""), QStringLiteral(""),
         QStringLiteral(" O Histórico encontra-se em andamento e será entregue no prazo de #PRAZOENTREGA# dias.")},
    }};
    return m;
}

// The template of each kind: without and with "Continuum curricular" (memo numbers; 0: none).
constexpr std::array<std::pair<int, int>, 7> kModelos = {{{2, 9}, {1, 8}, {3, 10}, {5, 11}, {6, 6}, {7, 7}, {0, 0}}};

QString texto(const QVariantMap &m, const char *campo) { return m.value(QLatin1String(campo)).toString(); }

QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

} // namespace

// Gives the date `dias` weekdays after `inicio`, not counting `inicio` itself; only Saturdays and
// Sundays are skipped, holidays count as working days. From a Friday, 7 days end on a Tuesday
// eleven calendar days later: one whole week to the next Friday, then Monday and Tuesday.
QDate SomaDiasUteis(int dias, const QDate &inicio)
{
    if (!inicio.isValid())
        return {};
    const auto fimDeSemana = [](const QDate &d) { return d.dayOfWeek() >= Qt::Saturday; };
    // Zero or a negative count moves by calendar days instead, then forward off a weekend: 0 days
    // from a Saturday give the Monday after.
    if (dias <= 0) {
        QDate d = inicio.addDays(dias);
        while (fimDeSemana(d))
            d = d.addDays(1);
        return d;
    }
    // every seven days hold five weekdays: whole weeks first, then day by day
    const qint64 semanas = (qint64(dias) - 1) / 5;
    QDate d = inicio.addDays(semanas * 7);
    // The - 1 above leaves 1 to 5 days to walk, so the walk ends on a weekday. With dias / 5
    // instead, 5 days from a Saturday would jump to the next Saturday and stop there; this way
    // they end on the Friday.
    qint64 faltam = dias - semanas * 5;
    while (faltam > 0) {
        d = d.addDays(1);
        if (!fimDeSemana(d))
            --faltam;
    }
    return d;
}

// Anything that is not a whole number counts as one day: an empty text or "3 dias" gives 1. A
// number is taken as it is, also 0 or a negative one.
int DiasSuspensao(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 1;
}

QString NumeroPorExtenso(int numero) { return TWykExtenso::escreve(numero, {}, {}).toLower().trimmed(); }

// Replaces every occurrence in each line, case-sensitively. The line is rebuilt in r and the
// search goes on behind the tag just replaced, so a value that contains the tag itself does not
// make it loop.
void SubstituiEtiqueta(const QString &etiqueta, const QString &valor, QStringList &memo)
{
    // An empty tag is found at every position without moving `de`, and the loop below would not
    // end.
    if (etiqueta.isEmpty())
        return;
    for (QString &linha : memo) {
        QString r;
        qsizetype de = 0;
        for (qsizetype i = linha.indexOf(etiqueta); i >= 0; i = linha.indexOf(etiqueta, de)) {
            r += QStringView(linha).sliced(de, i - de);
            r += valor;
            de = i + etiqueta.size();
        }
        if (de > 0) {
            r += QStringView(linha).sliced(de);
            linha = r;
        }
    }
}

// Kinds run from 0 to 6. Kind 0 takes Memo2, or Memo9 with continuum; kinds 4 and 5 have the same
// text both ways; kind 6 has no template and gives an empty list, as does a number out of range.
QStringList ModeloDeclaracao(int tipo, bool continuum, const QString &citacao)
{
    if (tipo < 0 || tipo >= int(kModelos.size()))
        return {};
    const int n = continuum ? kModelos[size_t(tipo)].second : kModelos[size_t(tipo)].first;
    if (n <= 0)
        return {};
    QStringList linhas = memos()[size_t(n - 1)];
    // Memo9 breaks off after "com base na ", so the citation ends the sentence. linhas is a copy,
    // and the shared template stays without it.
    if (n == 9)
        linhas.last() += citacao + QStringLiteral(". ");
    return linhas;
}

// Tags end in # as well as begin with it, so #DIAS# does not match inside #DIASEXTENSO# or
// #DIASPLURAL# and their order in the list does not matter.
QList<std::pair<QString, QString>> EtiquetasDeclaracao(const AlunoDeclaracao &aluno, const EntradasDeclaracao &e)
{
    const QVariantMap &c = aluno.cadastro;
    const QVariant pai = c.value(QStringLiteral("Pai"));
    const QString paiMae =
        pai.isNull() ? texto(c, "Mae") : QString(pai.toString() + QStringLiteral(" e ") + texto(c, "Mae"));
    const QString lugar = QStringLiteral(" - ") + texto(c, "Cidade") + u'/' + texto(c, "Estado");
    // With address "Rua A", district "Centro", city "X" and state "BA" this gives "Rua A bairro
    // Centro - X/BA"; with a null district, "Rua A - X/BA".
    const QVariant bairro = c.value(QStringLiteral("Bairro"));
    const QString endereco =
        bairro.isNull() ? QString(texto(c, "Endereco") + lugar)
                        : QString(texto(c, "Endereco") + QStringLiteral(" bairro ") + bairro.toString() + lugar);
    const int dias = DiasSuspensao(e.dias);
    // The suspension length appears as digits, as words and as "dia" or "dias", all from the one
    // number in `dias`, so they agree. The delivery term takes its digits from prazoTexto and its
    // words from prazo, which the caller must keep equal.
    return {
        {QStringLiteral("#NOMEALUNO#"), texto(c, "Aluno")},
        {QStringLiteral("#PAIMAE#"), paiMae},
        {QStringLiteral("#NATURALUF#"), texto(c, "Naturalidade")},
        {QStringLiteral("#DATANASC#"), DataExtenso(c.value(QStringLiteral("DataNasc")).toDate())},
        {QStringLiteral("#APROVREPROV#"), aluno.resultado.toUpper()},
        {QStringLiteral("#SERIES#"), e.serieAtual.toUpper()},
        {QStringLiteral("#ANO#"), QString::number(e.ano)},
        {QStringLiteral("#SERIEA#"), e.serieACursar.toUpper()},
        {QStringLiteral("#DTURMA#"), aluno.nomeTurma.toUpper()},
        {QStringLiteral("#NOMERESPONSAVEL#"), texto(c, "Responsavel")},
        {QStringLiteral("#DIRETORDISCIPLINA#"), e.diretorDisciplina},
        {QStringLiteral("#DIAS#"), QString::number(dias)},
        {QStringLiteral("#DIASEXTENSO#"), NumeroPorExtenso(dias)},
        {QStringLiteral("#DIASPLURAL#"), dias < 2 ? QStringLiteral("dia") : QStringLiteral("dias")},
        {QStringLiteral("#TIPOENSINO#"), e.tipoEnsino},
        {QStringLiteral("#PRAZOENTREGA#"),
         e.prazoTexto + QStringLiteral(" (") + NumeroPorExtenso(e.prazo) + QStringLiteral(") ")},
        {QStringLiteral("#ENDERECO#"), endereco},
        {QStringLiteral("#DIAINICIO#"), data(e.inicio)},
        {QStringLiteral("#DIATERMINO#"), data(e.termino)},
        {QStringLiteral("#DIARETORNO#"), data(e.retorno)},
    };
}

// A kind without a template yields an empty list, as there are no lines to fill. No line is added
// or removed, so blank lines of the template survive.
QStringList MontaDeclaracao(const AlunoDeclaracao &aluno, const EntradasDeclaracao &e)
{
    QStringList memo = ModeloDeclaracao(e.tipo, e.continuum, e.citacao);
    for (const auto &[etiqueta, valor] : EtiquetasDeclaracao(aluno, e))
        SubstituiEtiqueta(etiqueta, valor, memo);
    return memo;
}

// A missing or blank entry falls back to a general wording. The text follows "com base na " in
// Memo9 and gets its full stop from ModeloDeclaracao, so an entry must fit that grammar and bring
// no stop of its own.
QString CitacaoContinuum()
{
    const QString c = leIni(Pasta::noPrograma(QStringLiteral("padroes.ini")), QStringLiteral("Declaracao"),
                            QStringLiteral("CitacaoContinuum"))
                          .trimmed();
    return c.isEmpty() ? QStringLiteral("regulamentação da rede de ensino que instituiu o Continuum Curricular") : c;
}

// Gives one entry per tnota row of the student in the year, in the order of Codigo. The further
// data the calculation needs is asked for all rows at once and picked out per row by para.
QList<NotaDeclaracao> CarregaNotasDeclaracao(const QSqlDatabase &db, const QString &aluno, int ano,
                                             const QStringList &dispensas, QString *erro)
{
    QString falha;
    const QList<QVariantMap> linhasNota =
        linhas(db,
               QStringLiteral("select Codigo, Ano, Aluno, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5, ProvaFinal, "
                              "CH1, CH2, CH3, CH4, CH5, F1, F2, F3, F4, F5 from tnota "
                              "where Aluno = :aluno and Ano = :ano order by Codigo"),
               {{QStringLiteral("aluno"), aluno}, {QStringLiteral("ano"), ano}}, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return {};
    }
    QVariantList alunos, anos, disciplinas;
    for (const QVariantMap &l : linhasNota) {
        alunos << l.value(QStringLiteral("Aluno"));
        anos << l.value(QStringLiteral("Ano"));
        disciplinas << l.value(QStringLiteral("Diciplina"));
    }
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db, ano);
    const DadosNotas::ConsultasLote consultas = DadosNotas::consultasLote(db, alunos, anos, disciplinas, false);
    // Compared trimmed and in upper case. Blank fields are dropped, or a mark row with a blank
    // subject would count as exempt.
    QStringList isentas;
    for (const QString &d : dispensas)
        if (!d.trimmed().isEmpty())
            isentas << d.trimmed().toUpper();
    QList<NotaDeclaracao> r;
    r.reserve(linhasNota.size());
    for (const QVariantMap &l : linhasNota) {
        // LinhaNota::le gets its columns through a lookup in this map, whose keys are
        // case-sensitive; lower-casing turns ProvaFinal into provafinal, whatever case the row
        // came with.
        QVariantMap minusculas;
        for (auto it = l.cbegin(); it != l.cend(); ++it)
            minusculas.insert(it.key().toLower(), it.value());
        const ConsultasLinha c = consultas.para(l.value(QStringLiteral("Aluno")), l.value(QStringLiteral("Ano")),
                                                l.value(QStringLiteral("Diciplina")));
        NotaDeclaracao n;
        n.disciplina = l.value(QStringLiteral("Diciplina")).toString();
        // Three states: empty for a subject that is not registered, otherwise S or N by c.reprova.
        n.reprova = !c.disciplinaCadastrada ? QString() : c.reprova ? QStringLiteral("S") : QStringLiteral("N");
        if (isentas.contains(n.disciplina.trimmed().toUpper())) {
            n.resultado = TextosResultado::Dispensado;
        } else {
            const CamposNota campos =
                CalculoNotas::documento(LinhaNota::le([&](const QString &coluna) { return minusculas.value(coluna); }),
                                        c, parametros, CalculoNotas::Conselho::DisciplinaCadastrada);
            // A final-exam mark, when there is one, is shown in place of the calculated average;
            // the result still comes from the calculation.
            const std::optional<int> prova = CalculoNotas::centesimos(l.value(QStringLiteral("ProvaFinal")));
            n.mediaFinal = prova              ? Numeros::textoCentesimos(*prova, 1)
                           : campos.calculado ? Numeros::textoCentesimos(campos.mediaFinal, 1)
                                              : TextosResultado::ValorVazio;
            n.resultado = campos.resultado;
        }
        r << n;
    }
    return r;
}

// On none, *erro tells the cases apart: empty when the student has no enrolment in the year, the
// message when a step failed. In the record read here Aluno is the student's name and Codigo his
// code, while in tmatricula1 and tnota Aluno holds the code.
std::optional<AlunoDeclaracao> CarregaAlunoDeclaracao(const QSqlDatabase &db, const QString &aluno, int ano,
                                                      QString *erro)
{
    QString falha;
    const QList<QVariantMap> matriculas =
        linhas(db,
               QStringLiteral(
                   "select a.Codigo, a.Aluno, a.DataNasc, a.Endereco, a.Bairro, a.Cidade, a.Cep, a.Telefone, a.Pai, "
                   "a.Mae, a.Estado, a.MatriculaEscola, a.Naturalidade, a.Responsavel, a.Dispensa01, a.Dispensa02, "
                   "a.Dispensa03, m.Aluno1, m.Turma, m.Turma1, m.DataMatricula, m.Ano, m.Matricula "
                   "from taluno a join tmatricula1 m on m.Aluno = a.Codigo "
                   "where m.Ano = :ano and a.Codigo = :aluno order by m.Codigo"),
               {{QStringLiteral("ano"), ano}, {QStringLiteral("aluno"), aluno}}, &falha);
    if (falha.isEmpty() && !matriculas.isEmpty()) {
        // with two enrolments in the year the last one stands
        AlunoDeclaracao a;
        a.cadastro = matriculas.last();
        a.nomeTurma = texto(a.cadastro, "Turma1");
        for (const char *campo : {"Dispensa01", "Dispensa02", "Dispensa03"})
            a.dispensas << texto(a.cadastro, campo);
        // The exemptions must be gathered first, since they decide which subjects are marked as
        // exempt.
        a.notas = CarregaNotasDeclaracao(db, aluno, ano, a.dispensas, &falha);
        QList<LinhaSituacao> linhasSituacao;
        for (const NotaDeclaracao &n : std::as_const(a.notas))
            linhasSituacao << LinhaSituacao{aluno, ano, n.disciplina, n.reprova, n.resultado, n.mediaFinal};
        // Runs only if the marks were read without failure, so the result of the year is not
        // worked out from an empty list left by a failed read.
        if (falha.isEmpty())
            a.resultado = SituacaoDeclaracao(db, aluno, linhasSituacao, a.dispensas, ano, &falha);
        if (falha.isEmpty())
            return a;
    }
    // Set also when nothing failed, which clears an old message in *erro.
    if (erro)
        *erro = falha;
    return std::nullopt;
}

// Returns the path of the file written, or an empty text when getting the path or filling the
// document failed.
QString DeclaracaoWord(const QString &modelo, const QString &nomeAluno, QString *erro)
{
    const QString arquivo =
        PastaDocumentos::arquivo(PastaDocumentos::nomeSeguro(nomeAluno) + QStringLiteral(".odt"), erro);
    if (arquivo.isEmpty())
        return {};
    const DocumentoOdt::Marcas marcas = {
        {QStringLiteral("@aluno"), nomeAluno},
        {QStringLiteral("@pai"), QStringLiteral("pai do aluno")},
        {QStringLiteral("@mae"), QStringLiteral("mãe do aluno")},
        {QStringLiteral("@endereco"), QString()},
    };
    if (!DocumentoOdt::preenche(modelo, marcas, arquivo, erro))
        return {};
    return arquivo;
}
