/*
 * Reads students, enrolments, shifts and subjects from the database and lays out the completion
 * certificates as a report. The rows of alunosDaTurma or alunoDoCadastro carry the columns that
 * TextoCertificado puts into its sentence. CarregaNotasAluno builds the grade sheet that
 * ResultadoAluno turns into a year result, and Aprovado tests that text. The finished sentences
 * reach TF_Certificado1 inside the Certificado list, together with the line from LinhaData. No
 * state is kept between calls: the connection, the year and the school row come in as arguments.
 */
#include "CertificadoConclusao.h"

#include "Comando.h"
#include "Relatorio.h"
#include "SituacaoAnual.h"
#include "TextosData.h"

#include <QFont>

namespace CertificadoConclusao {

namespace {

// Shared by both student queries, so each must alias taluno as "a". TextoCertificado looks these
// columns up by name; one dropped here would leave a blank in the sentence.
const QString kColunasAluno = QStringLiteral("a.Codigo, a.Aluno, a.DataNasc, a.Pai, a.Mae, a.Naturalidade");

// A column of the school row, whatever the case of its name.
QVariant daEscola(const QVariantMap &escola, const char *coluna)
{
    // An exact match is tried first and wins over keys that differ only in case.
    const QString nome = QLatin1String(coluna);
    const auto it = escola.constFind(nome);
    if (it != escola.constEnd())
        return it.value();
    // Falls back to a scan, so "Cidade" also finds "CIDADE" or "cidade". If several keys differ
    // only in case, the first in the map's key order is taken.
    for (auto i = escola.cbegin(); i != escola.cend(); ++i)
        if (i.key().compare(nome, Qt::CaseInsensitive) == 0)
            return i.value();
    // An invalid QVariant reads as an empty string or empty byte array, so a missing column prints
    // as blank.
    return {};
}

} // namespace

// The enrolment is matched on both class and year. Sorting by Codigo after Aluno keeps students
// with the same name in a fixed order.
QList<QVariantMap> alunosDaTurma(const QSqlDatabase &db, const QString &turma, int ano, QString *erro)
{
    return linhas(db,
                  QStringLiteral("select ") + kColunasAluno
                      + QStringLiteral(", m.Turma, m.Turma1 from taluno a join tmatricula1 m on a.Codigo = m.Aluno "
                                       "where m.Turma = :Tilsar and m.Ano = :Tils order by a.Aluno, a.Codigo"),
                  {{QStringLiteral("Tilsar"), turma}, {QStringLiteral("Tils"), ano}}, erro);
}

// Reads the register without joining the enrolment, so the row has no Turma or Turma1, unlike
// those of alunosDaTurma.
std::optional<QVariantMap> alunoDoCadastro(const QSqlDatabase &db, const QString &codigo, QString *erro)
{
    const QList<QVariantMap> r = linhas(
        db, QStringLiteral("select ") + kColunasAluno + QStringLiteral(" from taluno a where a.Codigo = :Tilsar"),
        {{QStringLiteral("Tilsar"), codigo}}, erro);
    // An empty list gives nullopt whatever the cause; a caller that must tell an unknown code from
    // a failed read has to look at erro.
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

// There is no error output here: nullopt is the one answer whenever no row is obtained.
std::optional<Matricula> BuscaMatriculaAluno(const QSqlDatabase &db, const QString &aluno, int ano)
{
    Comando c(db);
    if (!c.linha(QStringLiteral("Select Aluno, Aluno1, Turma, Turma1, Ano From tmatricula1 "
                                " where Ano = :vano  and (Aluno = :valuno) "),
                 {{QStringLiteral("vano"), ano}, {QStringLiteral("valuno"), aluno}}))
        return std::nullopt;
    return Matricula{c.valor(QStringLiteral("Turma")).toString(), c.valor(QStringLiteral("Turma1")).toString()};
}

// The shift belongs to the class in a given year, hence both keys. Without a row the result is a
// null string.
QString TurnoTurma(const QSqlDatabase &db, const QString &turma, int ano)
{
    Comando c(db);
    if (!c.linha(QStringLiteral("select turno from tturmaano where turma = :turma and ano = :anobase "),
                 {{QStringLiteral("turma"), turma}, {QStringLiteral("anobase"), ano}}))
        return {};
    return c.valor(0).toString();
}

// The limit counts curriculum rows before unregistered codes are dropped, so the result can be
// shorter than maximo: with maximo 10 and one unregistered code among the first ten rows, nine
// subjects come back even if an eleventh row exists.
QList<DisciplinaTurma> DisciplinasDaTurma(const QSqlDatabase &db, const QString &turma, int maximo)
{
    // the first rows of the curriculum; a code missing from the subject register takes its
    // place among them and shows no line
    const QList<QVariantMap> itens =
        linhas(db,
               QStringLiteral("select i.Disciplina as codigo, d.Disciplina as nome, d.Codigo as cadastrada "
                              "from titemturma i left join tdisciplina d on d.Codigo = i.Disciplina "
                              "where i.Turma = :turma order by i.Codigo limit :maximo"),
               {{QStringLiteral("turma"), turma}, {QStringLiteral("maximo"), maximo}});
    // The left join leaves "cadastrada" null when no tdisciplina row matches, which is how an
    // unregistered code is recognised. The curriculum order of the rows is kept.
    QList<DisciplinaTurma> r;
    for (const QVariantMap &i : itens)
        if (!i.value(QStringLiteral("cadastrada")).isNull())
            r << DisciplinaTurma{i.value(QStringLiteral("codigo")).toString(),
                                 i.value(QStringLiteral("nome")).toString()};
    return r;
}

// Works on grades already loaded in dados, so it takes no connection; the result is what
// ResultadoAluno expects as notas.
BoletimAluno CarregaNotasAluno(const DadosImpressao::NotasAlunos &dados, const QString &aluno,
                               const ParametrosNotas &ano)
{
    return MontaBoletimAluno(dados, aluno, ano, true);
}

// Nullopt means the result could not be decided, and is distinct from an empty text, which is
// returned as a result. The caller's erro is written only on failure and may be null.
std::optional<QString> ResultadoAluno(const QSqlDatabase &db, const BoletimAluno &notas, const QString &aluno, int ano,
                                      QString *erro, const LeiturasSituacao *lidas)
{
    // A local message is always passed down, so a failure is detected even when the caller gave no
    // erro.
    QString falha;
    const QString r = SituacaoDocumentos(db, aluno, LinhasSituacao(notas.linhas), notas.dispensas, ano, &falha, lidas);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return std::nullopt;
    }
    return r;
}

// Compares just the first four letters, ignoring case: "Aprovado" and "APROVADA" pass, "Reprovado"
// gives "REPR" and fails, and so does an empty or shorter text.
bool Aprovado(const QString &resultado) { return resultado.left(4).toUpper() == QLatin1String("APRO"); }

// Missing values leave a gap but keep the fixed words around them. An invalid birth date, for
// instance, gives "nascido(a) em , natural de".
QString TextoCertificado(const QVariantMap &aluno, const QString &nomeTurma, int ano)
{
    const auto t = [&](const char *c) { return aluno.value(QLatin1String(c)).toString(); };
    const QDate nascimento = aluno.value(QStringLiteral("DataNasc")).toDate();
    return QStringLiteral("         Certicamos que ") + t("Aluno") + QStringLiteral(", filho(a) de ") + t("Pai")
           + QStringLiteral(" e de ") + t("Mae") + QStringLiteral(", nascido(a) em ")
           + (nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString())
           + QStringLiteral(", natural de ") + t("Naturalidade") + QStringLiteral(", CONCLUIU o(a) ") + nomeTurma
           + QStringLiteral(", neste estabelecimento de Ensino no ano Letivo de ") + QString::number(ano) + u'.';
}

// Nothing is inserted between the comma and the written-out date; any space there has to come from
// DataExtenso.
QString LinhaData(const QString &cidade, const QString &estado, const QDate &data)
{
    return cidade + u'/' + estado + u',' + DataExtenso(data);
}

QString LinhaData(const QVariantMap &escola, const QDate &data)
{
    return LinhaData(daEscola(escola, "Cidade").toString(), daEscola(escola, "Estado").toString(), data);
}

// Builds the complete report with its data and hands ownership to the caller; showing it is left
// to the caller. The school's texts and linhaData are fixed for the whole run, and just the
// sentence changes from one certificate to the next.
std::unique_ptr<Relatorio> TF_Certificado1(const QList<Certificado> &certificados, const QVariantMap &escola,
                                           const QString &linhaData)
{
    auto r = std::make_unique<Relatorio>(QStringLiteral("Certificado"));
    r->papel(QPageSize::Letter);
    r->margens(10, 10, 10, 10);
    r->fontePadrao(QFont(QStringLiteral("Arial")));
    // without certificates the preview shows an empty page
    r->semRegistrosImprime(true);
    const auto e = [&](const char *c) { return daEscola(escola, c).toString(); };
    const double w = r->larguraUtil();

    // the framed header, the sentence
    Relatorio::Banda &d = r->detalhe();
    d.novaPagina();
    d.caixa(QStringLiteral("Shape1"), {0, 0, w, 64}, 1.0);
    d.imagem(QStringLiteral("logo"), daEscola(escola, "logo").toByteArray(), {4, 4, 28, 28}).ocupaQuadro();
    d.imagem(QStringLiteral("logodireita"), daEscola(escola, "logodireita").toByteArray(), {w - 32, 4, 28, 28})
        .ocupaQuadro();
    // The header lines start at 34 and end at w - 34, which leaves 2 units beside each logo: the
    // left one ends at 32, the right one begins at w - 32.
    d.texto(QStringLiteral("Cabecalho1"), e("Cabecalho1"), {34, 4, w - 68, 6}).fonte(12, true).alinha(Qt::AlignCenter);
    d.texto(QStringLiteral("Cabecalho2"), e("Cabecalho2"), {34, 10, w - 68, 5}).fonte(11, true).alinha(Qt::AlignCenter);
    d.texto(QStringLiteral("Cabecalho3"), e("Cabecalho3"), {34, 15, w - 68, 5}).fonte(11, true).alinha(Qt::AlignCenter);
    // the layout's rounded face falls back to a bold sans where it is missing
    QFont titulo(QStringLiteral("Arial Rounded MT Bold"), 20, QFont::Bold);
    titulo.setStyleHint(QFont::SansSerif);
    d.texto(QStringLiteral("lbTitulo"), QStringLiteral("CERTIFICADO"), {0, 32, w, 11})
        .fonte(titulo)
        .alinha(Qt::AlignCenter);
    d.texto(QStringLiteral("Empresa"), e("Empresa"), {4, 44, w - 8, 7}).fonte(14, true).alinha(Qt::AlignCenter);
    d.texto(QStringLiteral("QRMemo1"),
            e("Rua") + QStringLiteral("- CEP ") + e("Cep") + u' ' + e("Cidade") + u'/' + e("Estado"), {4, 52, w - 8, 6})
        .fonte(10)
        .alinha(Qt::AlignCenter);
    d.linha(QStringLiteral("QRShape2"), {4, 72, w - 8, 0}).borda(0.8);
    // "Texto" must match the key given to the rows at the end of this function. The height starts
    // at 0 and estica lets it grow with the sentence.
    d.campo(QStringLiteral("QRMemo2"), QStringLiteral("Texto"), {6, 84, w - 12, 0}).fonte(14).estica();

    // the closing, the date line and the signatures under the sentence as it grew
    Relatorio::Banda &s = r->detalheSegue();
    s.texto(QStringLiteral("QRLabel1"),
            QStringLiteral("Por ser verdade, firmamos o presente para todos os efeitos legais."), {6, 10, w - 12, 7})
        .fonte(14);
    s.texto(QStringLiteral("Ano"), linhaData, {0, 26, w, 7}).fonte(14).alinha(Qt::AlignCenter);
    // The prefix makes the element names unique per signer ("lnDiretor", "lbRegDiretor"); nome,
    // reg and aut are both element names and school columns.
    struct Assinatura
    {
        const char *prefixo, *titulo, *nome, *reg, *aut;
        double x;
    };
    // The left block spans 8 to 88 and the right one w - 88 to w - 8, so they stay apart while w
    // is at least 176.
    const double largura = 80;
    for (const Assinatura &a :
         {Assinatura{"Secretario", "SECRETÁRIO(A)", "Secretario", "SecretarioRegN", "SecretarioAutN", 8},
          Assinatura{"Diretor", "DIRETOR(A)", "Diretor", "DiretorRegN", "DiretorAutN", w - 8 - largura}}) {
        const QString p = QLatin1String(a.prefixo);
        s.linha(QStringLiteral("ln") + p, {a.x, 58, largura, 0}).borda(0.3);
        // The titles hold accented letters in UTF-8, so they need fromUtf8; the other strings of
        // the struct are plain ASCII and can go through QLatin1String.
        s.texto(QStringLiteral("lb") + p, QString::fromUtf8(a.titulo), {a.x, 59, largura, 4})
            .fonte(8, true)
            .alinha(Qt::AlignCenter);
        s.texto(QLatin1String(a.nome), e(a.nome), {a.x, 63, largura, 4}).fonte(8).alinha(Qt::AlignCenter);
        s.texto(QStringLiteral("lbReg") + p, QStringLiteral("Reg"), {a.x, 67, 8, 3.5}).fonte(6);
        s.texto(QLatin1String(a.reg), e(a.reg), {a.x + 8, 67, largura - 8, 3.5}).fonte(6);
        s.texto(QStringLiteral("lbAut") + p, QStringLiteral("Aut"), {a.x, 70.5, 8, 3.5}).fonte(6);
        s.texto(QLatin1String(a.aut), e(a.aut), {a.x + 8, 70.5, largura - 8, 3.5}).fonte(6);
    }

    // One row per certificate, in the order given. This local list hides the query function linhas
    // used above.
    QList<QVariantMap> linhas;
    for (const Certificado &c : certificados)
        linhas << QVariantMap{{QStringLiteral("Codigo"), c.codigo},
                              {QStringLiteral("Aluno"), c.aluno},
                              {QStringLiteral("Texto"), c.texto}};
    r->dados(linhas);
    return r;
}

} // namespace CertificadoConclusao
