// The printed transcript's data: years, subject grid, physical education and transfer marks.
#include "ImpressaoHistorico.h"

#include "Comando.h"
#include "SeriesHistorico.h"

#include <algorithm>

namespace ImpressaoHistorico {

namespace {

// The two dashes differ only in the trailing space, so a cell still shows whether a row reached
// it.
const QString Vazio = QStringLiteral(" -");    // a copied mark that was empty
const QString SemNota = QStringLiteral(" - "); // a mark cell nothing was copied into

// The series numbers in print order: 1..9, then the stages 14..18.
QList<int> numerosSeries()
{
    // The order carries meaning in monta: the first series that reaches a year labels it, and
    // subjects are listed as they are first met.
    QList<int> n;
    for (int k = 1; k <= SeriesHistorico::NumeroSeries; ++k)
        n << k;
    // Stages are numbered after a gap, so stage s is 13 + s and the first is 14. The functions
    // below take 13 off again to get the stage back.
    for (int s = 1; s <= SeriesHistorico::NumeroEtapas; ++s)
        n << 13 + s;
    return n;
}

// Number 3 gives the code of series 3, and number 16 gives the code of stage 3.
QString codigoDoNumero(int n)
{
    return n <= SeriesHistorico::NumeroSeries ? SeriesHistorico::codigoSerie(n) : SeriesHistorico::codigoEtapa(n - 13);
}

// Also true for a column the row does not have, since the map then returns a null value.
bool vazio(const QVariant &v) { return v.isNull() || v.toString().isEmpty(); }

// Every mark cell of a grid line that holds nothing gets " - ".
void preencheVazias(QVariantMap &campos)
{
    // An absent cell and a null one are both filled, while a copied mark or its dash is left
    // alone. That makes it harmless to run this after every row; a later copy still replaces the
    // filler.
    auto preenche = [&campos](const QString &nome) {
        if (campos.value(nome).isNull())
            campos.insert(nome, SemNota);
    };
    for (int k = 1; k <= SeriesHistorico::NumeroSeries; ++k) {
        const QString nota = SeriesHistorico::grupoSerie(k).nota();
        preenche(nota + QString::number(SeriesHistorico::OitoAnos));
        preenche(nota + QString::number(SeriesHistorico::NoveAnos));
    }
    for (int s = 1; s <= SeriesHistorico::NumeroEtapas; ++s)
        preenche(QStringLiteral("EJA%1").arg(s));
}

// Copies the marks of series or stage n of a transcript row into its grid line.
void copiaSerie(int n, const QVariantMap &linha, QVariantMap &campos)
{
    if (n <= SeriesHistorico::NumeroSeries) {
        const SeriesHistorico::Grupo g = SeriesHistorico::grupoSerie(n);
        const QVariant sistema = linha.value(g.sistema());
        // A row whose marker is null or neither of the two systems copies nothing. Marks already
        // in the line stay, and untouched cells get their filler from preencheVazias.
        const int c = sistema.isNull() ? 0 : sistema.toInt();
        if (c != SeriesHistorico::OitoAnos && c != SeriesHistorico::NoveAnos)
            return;
        // The system becomes part of the column name, so a subject can hold marks of both systems
        // side by side: series 6 with marker 8 goes to Serie68, with marker 9 to Serie69.
        const QString sufixo = QString::number(c);
        const QVariant nota = linha.value(g.nota());
        campos.insert(g.nota() + sufixo, vazio(nota) ? QVariant(Vazio) : nota);
        // These values are copied as they are, null included; only the mark gets a dash.
        for (const QString &coluna : {g.aulas(), g.faltas(), g.horas(), g.sistema()})
            campos.insert(coluna + sufixo, linha.value(coluna));
        return;
    }
    // Stages have no system marker, so their columns keep their own names without a suffix.
    const SeriesHistorico::Grupo g = SeriesHistorico::grupoEtapa(n - 13);
    const QVariant nota = linha.value(g.nota());
    campos.insert(g.nota(), vazio(nota) ? QVariant(Vazio) : nota);
    for (const QString &coluna : {g.aulas(), g.faltas(), g.horas()})
        campos.insert(coluna, linha.value(coluna));
}

} // namespace

// Only the eight-year marker gives "6ª série"; a null or any other marker gives "6º ano". For
// stages the marker is ignored, and 16 gives "EJA III".
QString rotuloSerie(int n, const QVariant &sistema)
{
    if (n > SeriesHistorico::NumeroSeries)
        return QStringLiteral("EJA ") + SeriesHistorico::romano(n - 13);
    if (!sistema.isNull() && sistema.toInt() == SeriesHistorico::OitoAnos)
        return QString::number(n) + QStringLiteral("ª série");
    return QString::number(n) + QStringLiteral("º ano");
}

// Works on the given rows alone, without the database. The rows in f.historico are not checked
// against f.aluno, so they must all belong to the student; the physical-education and transfer
// rows are filtered here. Their order within a series matters, because the first row labels a year
// and the last one sets a mark.
Impressao monta(const Fontes &f)
{
    Impressao r;
    auto temAno = [&r](int ano) {
        return std::any_of(r.anos.cbegin(), r.anos.cend(), [ano](const Ano &a) { return a.ano == ano; });
    };

    for (int n : numerosSeries()) {
        const QString codigo = codigoDoNumero(n);
        // Holds pointers into f.historico, which stays unchanged during the call. Rows whose code
        // matches no series or stage appear in neither the years nor the grid.
        QList<const QVariantMap *> daSerie;
        for (const QVariantMap &linha : f.historico)
            if (linha.value(QStringLiteral("Serie")).toString() == codigo)
                daSerie << &linha;
        const QString sistema =
            n <= SeriesHistorico::NumeroSeries ? SeriesHistorico::grupoSerie(n).sistema() : QString();

        // the years: the first series that reaches a year gives it its label
        for (const QVariantMap *linha : daSerie) {
            // A missing or unreadable year converts to 0 and is skipped. A row without a school
            // adds no year either, but its marks still enter the grid below. If series 5 and 6
            // both have rows in 2020, the year is listed once, as series 5.
            const int ano = linha->value(QStringLiteral("Ano")).toInt();
            if (linha->value(QStringLiteral("Estabelecimento")).isNull() || ano <= 0 || temAno(ano))
                continue;
            Ano a;
            a.serie = QString::number(n);
            a.ano = ano;
            a.descreve = rotuloSerie(n, sistema.isEmpty() ? QVariant() : linha->value(sistema));
            a.estabelecimento = linha->value(QStringLiteral("Estabelecimento"));
            a.cidade = linha->value(QStringLiteral("Cidade"));
            a.estado = linha->value(QStringLiteral("Estado"));
            a.aluno = linha->value(QStringLiteral("Aluno"));
            a.aluno1 = linha->value(QStringLiteral("Aluno1"));
            a.resultado = linha->value(QStringLiteral("Resultado"));
            a.diasLetivos = linha->value(QStringLiteral("DiasLetivos"));
            a.faltas = linha->value(QStringLiteral("Faltas"));
            a.modalidade = linha->value(QStringLiteral("Modalidade"));
            r.anos << a;
        }

        // the grid: one line per subject; a later row of the same series overwrites
        for (const QVariantMap *linha : daSerie) {
            const QString disciplina = linha->value(QStringLiteral("Disciplina")).toString();
            // Subjects are matched by code, not by name, and a new one goes at the end of the
            // list.
            auto it = std::find_if(r.disciplinas.begin(), r.disciplinas.end(),
                                   [&disciplina](const Disciplina &d) { return d.disciplina == disciplina; });
            if (it == r.disciplinas.end())
                it = r.disciplinas.insert(r.disciplinas.end(), Disciplina{});
            it->aluno = linha->value(QStringLiteral("Aluno")).toString();
            it->aluno1 = linha->value(QStringLiteral("Aluno1")).toString();
            it->disciplina = disciplina;
            it->disciplina1 = linha->value(QStringLiteral("Disciplina1")).toString();
            // With rows ordered by year, a series taken in 2018 and again in 2019 under the same
            // system shows the 2019 mark. An empty later mark also replaces an earlier one, by "
            // -".
            copiaSerie(n, *linha, it->campos);
            preencheVazias(it->campos);
        }
    }

    r.aluno = f.cadastro;
    r.transferencia = f.transferencia;
    for (const QVariantMap &e : f.educacaoFisica)
        if (e.value(QStringLiteral("Aluno")).toString() == f.aluno)
            r.educacaoFisica << e;

    // a transfer in progress: its year (when the transcript has none) and its subject marks
    if (f.transferencia && f.transferencia->value(QStringLiteral("Ano")).toInt() > 1900) {
        const QVariantMap &t = *f.transferencia;
        const int ano = t.value(QStringLiteral("Ano")).toInt();
        // A year already in the transcript keeps its entry, but the subject marks below are added
        // all the same. The entry made here leaves serie empty and has no school days or absences.
        if (!temAno(ano)) {
            Ano a;
            a.ano = ano;
            a.descreve = t.value(QStringLiteral("Serie")).toString() + QStringLiteral(" série/ano");
            a.cidade = f.escola.cidade;
            a.estado = f.escola.estado;
            a.aluno = f.aluno;
            a.aluno1 = f.nomeAluno;
            a.resultado = QStringLiteral("EM CURSO");
            a.estabelecimento = f.escola.empresa;
            a.modalidade = t.value(QStringLiteral("Tipo")).toString() == QStringLiteral("R") ? QStringLiteral("R")
                                                                                             : QStringLiteral("E");
            r.anos << a;
        }
        // Limits each item to these fields; one that the source row lacks is stored as null.
        static const QStringList colunas{QStringLiteral("Aluno"),       QStringLiteral("Disciplina"),
                                         QStringLiteral("Disciplina1"), QStringLiteral("Aulasdadas"),
                                         QStringLiteral("Faltas"),      QStringLiteral("Unidade1"),
                                         QStringLiteral("Unidade2"),    QStringLiteral("Unidade3"),
                                         QStringLiteral("Unidade4"),    QStringLiteral("Observacao")};
        for (const QVariantMap &i : f.itensTransferencia) {
            if (i.value(QStringLiteral("Aluno")).toString() != f.aluno)
                continue;
            QVariantMap item;
            for (const QString &c : colunas)
                item.insert(c, i.value(c));
            r.itensTransferencia << item;
        }
    }
    return r;
}

// Gathers everything monta needs and then calls it. Each read runs only while e is empty, so the
// first failure stops the rest and its message is the one returned.
std::optional<Impressao> le(const QSqlDatabase &db, const QString &aluno, QString *erro)
{
    // This list has to cover each column that monta and copiaSerie read. One left out would come
    // back as null without any error, and a missing marker would drop the marks of its series.
    QStringList colunas{QStringLiteral("Serie"),     QStringLiteral("Ano"),         QStringLiteral("Estabelecimento"),
                        QStringLiteral("Cidade"),    QStringLiteral("Estado"),      QStringLiteral("Aluno"),
                        QStringLiteral("Aluno1"),    QStringLiteral("Disciplina"),  QStringLiteral("Disciplina1"),
                        QStringLiteral("Resultado"), QStringLiteral("DiasLetivos"), QStringLiteral("Faltas"),
                        QStringLiteral("Modalidade")};
    for (int k = 1; k <= SeriesHistorico::NumeroSeries; ++k) {
        const SeriesHistorico::Grupo g = SeriesHistorico::grupoSerie(k);
        colunas << g.colunas() << g.sistema();
    }
    for (int s = 1; s <= SeriesHistorico::NumeroEtapas; ++s)
        colunas << SeriesHistorico::grupoEtapa(s).colunas();

    Fontes f;
    f.aluno = aluno;
    QString e;
    const Valores chave{{QStringLiteral("aluno"), aluno}};
    // monta groups by series itself, so what counts is the order inside a series: by year, with
    // codigo settling the last ties so that repeated prints agree.
    f.historico = linhas(db,
                         QStringLiteral("select ") + colunas.join(QStringLiteral(", "))
                             + QStringLiteral(" from thistorico1 where Aluno = :aluno "
                                              "order by Serie, Ano, Disciplina, Estabelecimento, codigo"),
                         chave, &e);
    if (e.isEmpty())
        f.educacaoFisica = DadosHistorico::educacaoFisica(db, aluno, &e);
    if (e.isEmpty())
        f.transferencia = DadosHistorico::transferencia(db, aluno, &e);
    if (e.isEmpty())
        f.itensTransferencia = DadosHistorico::itensTransferencia(db, aluno, &e);
    if (e.isEmpty())
        f.escola = DadosHistorico::escola(db, &e);
    if (e.isEmpty()) {
        const QList<QVariantMap> cadastro =
            linhas(db,
                   QStringLiteral("select Codigo, Aluno, DataNasc, Sexo, Naturalidade, Nacionalidade, Pai, Mae, "
                                  "ObsHistorico1 from taluno where Codigo = :aluno"),
                   chave, &e);
        // A student who is not in the register is no failure: the register row and the name stay
        // empty and the print goes on.
        if (!cadastro.isEmpty()) {
            f.cadastro = cadastro.first();
            f.nomeAluno = f.cadastro.value(QStringLiteral("Aluno")).toString();
        }
    }
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return std::nullopt;
    }
    return monta(f);
}

} // namespace ImpressaoHistorico
