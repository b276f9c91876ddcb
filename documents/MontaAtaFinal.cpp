/*
 * Builds the final-results table of a class in one year. The grade rows, council decisions and
 * yearly statuses are read once for the whole list of students and kept in hashes. Each cell is
 * then worked out from those hashes, and each student's result from the texts of his own cells,
 * with his status, special-needs flag and council decisions applied on top. Marks travel in
 * hundredths until a cell turns them into text, and the result reads that text back. Blanking the
 * marks of students who left comes last, because it depends on the finished results.
 */
#include "MontaAtaFinal.h"

#include "Comando.h"
#include "DadosNotas.h"
#include "Numeros.h"
#include "OrdemNomes.h"
#include "ParametrosAno.h"
#include "SituacaoAnual.h"
#include "TextosDocumentos.h"
#include "TextosResultado.h"

#include <QHash>
#include <algorithm>

namespace AtaFinal {

using namespace TextosResultado;

namespace {

const QString Mensagem = QStringLiteral("Aguarde. Gerando Relatório...");

// The line break keeps the two codes apart: without a separator, student "1" with subject "23" and
// student "12" with subject "3" would share the key "123".
QString chave(const QString &aluno, const QString &disciplina) { return aluno + u'\n' + disciplina; }

// Column names are matched without regard to case, so the result does not depend on how the
// database spells them in the row. A column the row lacks gives a null QVariant.
LinhaNota leNota(const QVariantMap &n)
{
    return LinhaNota::le([&](const QString &coluna) {
        for (auto it = n.cbegin(); it != n.cend(); ++it)
            if (it.key().compare(coluna, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    });
}

// A cell text read as a number, in hundredths; empty for "N/C", "DIS" and anything else.
std::optional<qint64> numero(const QString &celula)
{
    if (celula == TextosDocumentos::NaoCursada || celula == TextosDocumentos::Dispensada)
        return std::nullopt;
    return Numeros::centesimos(QVariant(celula.trimmed()));
}

struct Aluno
{
    QString codigo, nome;
    // Codes of the subjects he is exempt from, compared with the curriculum's subject codes.
    QStringList dispensas;
    bool saiu = false; // left the class without an enrolment in the year: "N/C" in every cell
    // Stays a null QVariant when the register holds no flag; such a student gets no entry in the
    // look-ups of the results.
    QVariant especial; // alespecial
};

// Empty fields are dropped, so the list holds from none to three codes and an empty code never
// counts as an exemption.
QStringList dispensasDe(const QVariantMap &a)
{
    QStringList r;
    for (int d = 1; d <= 3; ++d) {
        const QString v = a.value(QStringLiteral("Dispensa0%1").arg(d)).toString();
        if (!v.isEmpty())
            r << v;
    }
    return r;
}

} // namespace

std::optional<int> mediaFinal(const LinhaNota &linha, const ConsultasLinha &consultas, const ParametrosNotas &ano)
{
    // The council's mark is taken out of a copy, so the average comes from the marks and the exam
    // alone; celula puts the council's mark on top afterwards.
    ConsultasLinha semConselho = consultas;
    semConselho.conselho.reset();
    const CamposNota c = CalculoNotas::documento(linha, semConselho, ano, CalculoNotas::Conselho::DisciplinaCadastrada);
    if (!c.calculado)
        return std::nullopt;
    const int parcial = c.mediaParcial;
    if (!consultas.disciplinaCadastrada || !consultas.reprova || !linha.provaFinal)
        return parcial;
    const int prova = *linha.provaFinal;
    // With a final-exam mark of 500 and a partial average of 400, an exam of 300 is below both and
    // 400 stays, while 450 is below 500 but not below 400 and so replaces it. An exam of 600
    // replaces a partial average of 700 too: once the exam reaches the final-exam mark, it counts
    // even when it lowers the result.
    return CalculoNotas::abaixo(prova, ano.notaProvaFinal) && CalculoNotas::abaixo(prova, parcial) ? parcial : prova;
}

QString celula(const LinhaNota *nota, const ConsultasLinha &consultas, const ParametrosNotas &ano)
{
    QString texto;
    // Empty both for a missing grade row and for a year whose settings give no averages; the two
    // cases share the branch for cells without an average.
    const std::optional<int> media = nota ? mediaFinal(*nota, consultas, ano) : std::nullopt;
    if (media) {
        texto = Numeros::textoCentesimos(*media, 1, false);
        if (consultas.dispensado)
            texto = TextosDocumentos::Dispensada;
    } else if (consultas.disciplinaCadastrada && consultas.reprova) {
        texto = consultas.dispensado ? TextosDocumentos::Dispensada : TextosDocumentos::NaoCursada;
    }
    // Must stay last: a council mark also replaces "DIS" and "N/C", and fills a cell that would
    // otherwise be empty.
    if (consultas.conselho)
        texto = Numeros::textoCentesimos(*consultas.conselho, 1);
    return texto;
}

bool abaixoDaMedia(const QString &celula, int media)
{
    // Works on the printed text, so hundredths that the single decimal does not show play no part.
    // With a pass mark of 500, "4.9" reads as 490 and is below, while "5.0" reads as 500 and is
    // not.
    const std::optional<qint64> c = numero(celula);
    return c && *c < media;
}

QString resultadoDasCelulas(const QStringList &celulas, int media)
{
    // The order of the subjects matters: with a pass mark of 500, the cells "4.0", "N/C" give the
    // failed result, while "N/C", "4.0" give the missing-mark one. A list without cells runs
    // through to the approved result.
    for (const QString &c : celulas) {
        if (c == TextosDocumentos::NaoCursada)
            return FaltaNota;
        if (abaixoDaMedia(c, media))
            return Reprovado;
    }
    return Aprovado;
}

QString resultado(const QSqlDatabase &db, const QString &aluno, int ano, const QStringList &celulas, int media,
                  const LeiturasSituacao *lidas, QString *erro)
{
    return AjustaSituacaoAluno(db, aluno, ano, resultadoDasCelulas(celulas, media), OpcoesAjuste::ataFinal(), erro,
                               lidas);
}

void assinalaNaoCursadas(TabelaAtaFinal &tabela)
{
    for (LinhaAtaFinal &l : tabela.linhas) {
        // Six characters are enough to recognise both prefixes, whatever ending the result text
        // has. The comparison is case-sensitive.
        const QString inicio = l.resultado.left(6);
        if (inicio != QLatin1String("TRANSF") && inicio != QLatin1String("DESIST"))
            continue;
        // value(k) gives an empty string past the end of the headings, so a row with more cells
        // than headings gets empty cells there instead of an access out of range.
        for (int k = 0; k < l.celulas.size(); ++k)
            l.celulas[k] = tabela.abreviaturas.value(k).isEmpty() ? QString() : TextosDocumentos::NaoCursada;
    }
}

QList<QVariantMap> alunosMatriculados(const QSqlDatabase &db, const QString &turma, int ano, QString *erro)
{
    QString falha;
    // The enrolments are tested in a subquery, not joined, so a student with several enrolment
    // rows in the class still comes out once.
    QList<QVariantMap> r =
        linhas(db,
               QStringLiteral("select Codigo, Aluno, Dispensa01, Dispensa02, Dispensa03, alespecial from taluno "
                              "where Codigo in "
                              "(select Aluno from tmatricula1 where Ano = :ano and Turma = :turma) order by Aluno"),
               {{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}}, &falha);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return {};
    }
    // Sorted again with the comparison monta uses for its rows, which need not agree with the
    // database's collation. Being stable, it leaves names that compare equal in the order read.
    std::stable_sort(r.begin(), r.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return OrdemNomes::menor(a.value(QStringLiteral("Aluno")).toString(),
                                 b.value(QStringLiteral("Aluno")).toString());
    });
    return r;
}

QString turnoTurma(const QSqlDatabase &db, const QString &turma, int ano)
{
    const QList<QVariantMap> l =
        linhas(db, QStringLiteral("select turno from tturmaano where turma = :turma and ano = :ano"),
               {{QStringLiteral("turma"), turma}, {QStringLiteral("ano"), ano}});
    return l.isEmpty() ? QString() : l.first().value(QStringLiteral("turno")).toString().toLower();
}

QString grauTurma(const QSqlDatabase &db, const QString &turma)
{
    // The inner join gives no row when the class's Grau matches no code in tgrau, so that case
    // ends in an empty name just as an unknown class does.
    const QList<QVariantMap> l = linhas(
        db, QStringLiteral("select g.Grau from tturma t join tgrau g on g.Codigo = t.Grau where t.Codigo = :turma"),
        {{QStringLiteral("turma"), turma}});
    return l.isEmpty() ? QString() : l.first().value(QStringLiteral("Grau")).toString();
}

TabelaAtaFinal monta(const QSqlDatabase &db, const QString &turma, int ano, QString *erro, const Progresso &progresso)
{
    // the year's settings, made from the school record when missing, for this run alone
    ParametrosNotas parametros = DadosNotas::parametrosAno(db, ano);
    // The settings have to be read a second time after the row is made, since the first copy was
    // taken without it.
    if (!parametros.temLinha) {
        CriaAnoSeFaltar(db.connectionName(), ano, true);
        parametros = DadosNotas::parametrosAno(db, ano);
    }

    TabelaAtaFinal t;
    t.anoReferencia = ano;
    // The table carries the pass mark as a real number, while the comparisons below keep using
    // parametros.media in hundredths.
    t.mediaAno = CalculoNotas::real(parametros.media);
    const Valores valores{{QStringLiteral("ano"), ano}, {QStringLiteral("turma"), turma}};
    QString falha;
    // All reads share the one text in falha, so this check has to follow each of them before the
    // next starts and before its rows are used.
    const auto falhou = [&] {
        if (falha.isEmpty())
            return false;
        if (erro)
            *erro = falha;
        return true;
    };

    QList<Aluno> alunos;
    for (const QVariantMap &a : alunosMatriculados(db, turma, ano, &falha))
        alunos.append({a.value(QStringLiteral("Codigo")).toString(), a.value(QStringLiteral("Aluno")).toString(),
                       dispensasDe(a), false, a.value(QStringLiteral("alespecial"))});
    if (falhou())
        return {};

    // those who left the class in the year without an enrolment in it: once each, however many
    // transfer or drop-out rows of the class they have (the result comes from their status)
    const QList<QVariantMap> saidas =
        linhas(db,
               QStringLiteral("select s.Aluno, a.Aluno as Nome, a.Dispensa01, a.Dispensa02, "
                              "a.Dispensa03, a.alespecial from tsituacao s join taluno a on a.Codigo = s.Aluno "
                              "where s.Ano = :ano and s.Ativo in ('T', 'E') and s.turma = :turma "
                              "and not exists (select 1 from tmatricula1 m where m.Aluno = s.Aluno and m.Ano = :ano) "
                              "order by s.Aluno, s.data desc"),
               valores, &falha);
    if (falhou())
        return {};
    // Comparing with the previous code is enough because the query orders by student, which puts
    // all rows of one student together.
    QString anterior;
    for (const QVariantMap &s : saidas) {
        const QString codigo = s.value(QStringLiteral("Aluno")).toString();
        if (codigo == anterior)
            continue;
        anterior = codigo;
        alunos.append({codigo, s.value(QStringLiteral("Nome")).toString(), dispensasDe(s), true,
                       s.value(QStringLiteral("alespecial"))});
    }

    struct Disciplina
    {
        QString codigo;
        bool reprova = false;
    };
    // Filled in the same loop as t.abreviaturas, and the cells are later appended in this order,
    // so one index means the same subject in the headings, here and in every row.
    QList<Disciplina> disciplinas;
    for (const QVariantMap &d :
         linhas(db,
                QStringLiteral("select i.Disciplina, d.Abreviatura, d.Reprova from titemturma i join tdisciplina d "
                               "on d.Codigo = i.Disciplina where i.Turma = :turma order by d.Sequencia, d.Disciplina, "
                               "i.Codigo"),
                {{QStringLiteral("turma"), turma}}, &falha)) {
        disciplinas.append({d.value(QStringLiteral("Disciplina")).toString(),
                            d.value(QStringLiteral("Reprova")).toString() == QLatin1String("S")});
        t.abreviaturas << d.value(QStringLiteral("Abreviatura")).toString();
    }
    if (falhou())
        return {};

    // every grade row and council decision of the year of the students listed, in any class; of
    // two grade rows of one subject the first made counts
    QStringList codigos;
    for (const Aluno &a : alunos)
        codigos << a.codigo;
    Valores daLista{{QStringLiteral("ano"), ano}};
    // The text and daLista belong together: both reads that contain this list must be given the
    // same daLista.
    const QString lista = ListaIn(QStringLiteral("aluno"), codigos, daLista);
    const QList<QVariantMap> notas =
        codigos.isEmpty()
            ? QList<QVariantMap>()
            : linhas(db,
                     QStringLiteral("select n.Aluno, n.Diciplina, n.Nota1, n.Nota2, n.Nota3, n.Nota4, "
                                    "n.Nota5, n.ProvaFinal from tnota n where n.Ano = :ano and n.Aluno in (")
                         + lista + QStringLiteral(") order by n.Codigo"),
                     daLista, &falha);
    if (falhou())
        return {};
    QHash<QString, LinhaNota> porChave;
    for (const QVariantMap &n : notas) {
        const QString k =
            chave(n.value(QStringLiteral("Aluno")).toString(), n.value(QStringLiteral("Diciplina")).toString());
        // The rows come in the order of n.Codigo, and insert would overwrite an existing key; this
        // test is what lets the first row win.
        if (!porChave.contains(k))
            porChave.insert(k, leNota(n));
    }
    // the look-ups of the results: the council decisions (marks and decisions in one read), the
    // special-needs flags read with the students, the status of the year
    LeiturasSituacao lidas;
    QHash<QString, std::optional<int>> conselhos;
    const QList<QVariantMap> decisoes =
        codigos.isEmpty()
            ? QList<QVariantMap>()
            : linhas(db,
                     QStringLiteral("select c.Aluno, c.Disciplina, c.Situacao, c.Conceito1 from tconceitos c "
                                    "where c.Ano = :ano and c.Aluno in (")
                         + lista + u')',
                     daLista, &falha);
    if (falhou())
        return {};
    for (const QVariantMap &c : decisoes) {
        const QString aluno = c.value(QStringLiteral("Aluno")).toString();
        // A decision whose mark cannot be read is stored as 0, so its cell shows a zero mark, not
        // the average.
        conselhos.insert(chave(aluno, c.value(QStringLiteral("Disciplina")).toString()),
                         CalculoNotas::centesimos(c.value(QStringLiteral("Conceito1"))).value_or(0));
        // Gathered per student over all his decisions of the year, including subjects outside this
        // class's curriculum, because the result looks at the decisions as a whole.
        lidas.conselho[aluno] << c.value(QStringLiteral("Situacao")).toString();
    }
    for (const Aluno &a : alunos)
        if (!a.especial.isNull())
            lidas.especial.insert(a.codigo, a.especial.toString());
    lidas.situacoes = SituacoesNoAno(db, codigos, ano);
    // This read returns its error inside its result; copying it to falha lets the same check
    // handle it.
    falha = lidas.situacoes.erro;
    if (falhou())
        return {};

    const int total = int(alunos.size());
    for (int i = 0; i < total; ++i) {
        const Aluno &a = alunos[i];
        informa(progresso, Mensagem, i, total);
        LinhaAtaFinal l;
        l.aluno = a.nome;
        for (const Disciplina &d : disciplinas) {
            if (a.saiu) {
                // His grade rows are not consulted. With these cells resultadoDasCelulas gives the
                // missing-mark result, which his status of the year can then replace.
                l.celulas << TextosDocumentos::NaoCursada;
                continue;
            }
            ConsultasLinha c;
            c.disciplinaCadastrada = true;
            c.reprova = d.reprova;
            c.dispensado = a.dispensas.contains(d.codigo);
            const QString k = chave(a.codigo, d.codigo);
            if (const auto cons = conselhos.constFind(k); cons != conselhos.constEnd())
                c.conselho = cons->value_or(0);
            const auto nota = porChave.constFind(k);
            // The pointer refers to the entry inside porChave, which must therefore not change
            // while the cells are being built.
            l.celulas << celula(nota == porChave.constEnd() ? nullptr : &*nota, c, parametros);
        }
        l.resultado = resultado(db, a.codigo, ano, l.celulas, parametros.media, &lidas);
        t.linhas.append(l);
    }
    informa(progresso, Mensagem, total, total);
    // Merges those who left, appended after the enrolled, into the order by name; for equal names
    // the enrolled student stays first.
    std::stable_sort(t.linhas.begin(), t.linhas.end(), [](const LinhaAtaFinal &a, const LinhaAtaFinal &b) {
        return OrdemNomes::menor(a.aluno, b.aluno);
    });
    // Needs l.resultado filled in. It also reaches enrolled students whose status gave such a
    // result: their marks were used for the cells above and are replaced here.
    assinalaNaoCursadas(t);
    return t;
}

} // namespace AtaFinal
