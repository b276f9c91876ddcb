/*
 * Reads the students of a class and lays out the page that the class lists share. lista is the
 * full path: alunosDoPedido checks the choice of class and the teacher's reach, alunosDaTurma runs
 * the query, nova builds the page, the caller's function adds its columns, and the count and the
 * rows complete it. The same steps can also be called one by one by a list that prepares its own
 * rows. The heads are laid out by nova first and moved by colunasMarca afterwards, so these calls
 * have to keep that order.
 */
#include "ListasDoHub.h"

#include "Comando.h"
#include "RestricaoProfessor.h"
#include "TextosDocumentos.h"

#include <algorithm>

namespace ListasDoHub {

QList<QVariantMap> alunosDaTurma(const QSqlDatabase &db, const QString &turma, int ano, const QString &colunas,
                                 const QString &condicao, const Valores &valores, QString *erro)
{
    // `colunas` and `condicao` become part of the SQL text, while values travel as bindings.
    // Tilsar and Tils are this query's own names, inserted after the caller's values, so a caller
    // must not use them for its own.
    Valores v = valores;
    v.insert(QStringLiteral("Tilsar"), turma);
    v.insert(QStringLiteral("Tils"), ano);
    const CondicaoSql professor = RestricaoProfessor::doUsuario(ano).turma(QStringLiteral("tmatricula1.Turma"));
    v.insert(professor.valores);
    // One row comes back per enrolment: a student enrolled twice in the class appears twice, the
    // higher tmatricula1.Codigo last.
    const QString sql = QStringLiteral("select taluno.Codigo, taluno.Aluno, tmatricula1.Turma, tmatricula1.Turma1")
                        + (colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                        + QStringLiteral(" from taluno, tmatricula1 where (taluno.Codigo = tmatricula1.Aluno) "
                                         "and (tmatricula1.Turma = :Tilsar) and (tmatricula1.Ano = :Tils)")
                        + condicao + professor.sql
                        + QStringLiteral(" order by taluno.Aluno, taluno.Codigo, tmatricula1.Codigo");
    QString falha;
    QList<QVariantMap> r = linhas(db, sql, v, &falha);
    // *erro is written only on failure and is not cleared here, so it has to come in empty if the
    // caller tests it afterwards, as alunosDoPedido does.
    if (!falha.isEmpty() && erro)
        *erro = falha;
    return r;
}

QList<QVariantMap> alunosDoPedido(const QSqlDatabase &db, const Pedido &pedido, const QString &colunas,
                                  const QString &condicao, const Valores &valores, Lista &lista)
{
    if (pedido.nomeTurma.isEmpty() || pedido.turma.isEmpty()) {
        lista.aviso = TextosDocumentos::SelecioneTurma;
        return {};
    }
    bool ok = true;
    // `ok` separates a class the teacher does not reach, which gets the notice, from a check that
    // failed, which is left to lista.erro.
    if (!RestricaoProfessor::doUsuario(pedido.ano).alcanca(db, pedido.turma, QString(), &ok, &lista.erro)) {
        if (ok)
            lista.aviso = RestricaoProfessor::mensagemSemAtribuicao();
        return {};
    }
    QList<QVariantMap> alunos = alunosDaTurma(db, pedido.turma, pedido.ano, colunas, condicao, valores, &lista.erro);
    // An empty result means that nobody is enrolled only when the read itself succeeded.
    if (lista.erro.isEmpty() && alunos.isEmpty())
        lista.aviso = TextosDocumentos::NenhumAlunoMatriculado;
    return alunos;
}

Lista lista(const QSqlDatabase &db, const Pedido &pedido, const ListaDaTurma &l, const Relatorio::Escola &escola)
{
    Lista r;
    const QList<QVariantMap> alunos = alunosDoPedido(db, pedido, l.colunas, l.condicao, l.valores, r);
    if (alunos.isEmpty())
        return r;
    // The page comes first because the printed columns go into the band of heads that nova has
    // prepared.
    r.relatorio = nova(escola, l.titulo, l.idTurma, linhaTurma(pedido.nomeTurma, pedido.turno));
    l.colunasImpressas(*r.relatorio);
    contagem(*r.relatorio, l.idContagem, int(alunos.size()));
    r.relatorio->dados(alunos);
    return r;
}

QString linhaTurma(const QString &turma, const QString &turno)
{
    return QStringLiteral("Turma: ") + turma + QStringLiteral(" - ") + turno;
}

std::unique_ptr<Relatorio> nova(const Relatorio::Escola &escola, const QString &titulo, const QString &idTurma,
                                const QString &turma)
{
    auto r = std::make_unique<Relatorio>(titulo);
    const double w = r->larguraUtil();
    auto &cab = r->cabecalhoPagina();
    // The title starts 2 mm under the header, which counts as at least 21 mm high. If
    // cabecalhoCentrado gives 18, the title is at 23, the class line at 31 and the band is 37
    // high, or 31 without a class line.
    double y = std::max(ListaImpressa::cabecalhoCentrado(cab, escola, w), 21.0) + 2;
    cab.texto(QStringLiteral("lbTitulo"), titulo, {0, y, w, 7}).fonte(12, true).alinha(Qt::AlignCenter);
    y += 8;
    if (!idTurma.isEmpty()) {
        cab.texto(idTurma, turma, {0, y, w, 5}).fonte(10, true);
        y += 6;
    }
    cab.altura(y);
    r->colunas().altura(6);
    r->colunas().linha(QStringLiteral("lnColunas"), {0, 5.5, w, 0});
    return r;
}

void colunasMarca(Relatorio &r, double x, const QString &idGrupo, const QString &grupo, const QList<Marca> &marcas,
                  double largura)
{
    auto &cab = r.colunas();
    // The group heading spans all the marks, three of 20 mm making it 60 mm wide, and each mark's
    // own head goes 5 mm lower.
    cab.texto(idGrupo, grupo, {x, 0, largura * double(marcas.size()), 5}).negrito().alinha(Qt::AlignCenter);
    const double lado = 4;
    for (const Marca &m : marcas) {
        cab.texto(QStringLiteral("cab_") + m.id, m.titulo, {x, 5, largura, 5}).negrito().alinha(Qt::AlignCenter);
        // The box is centred in its column: with x = 100 and a width of 20 it runs from 108 to
        // 112.
        const QRectF quadro(x + (largura - lado) / 2, 0.5, lado, lado);
        r.detalhe().caixa(QStringLiteral("cx") + m.id, quadro);
        // The predicate is copied because it is called for each printed row, when `marcas` may no
        // longer exist.
        const auto marcada = m.marcada;
        r.detalhe()
            .texto(m.id, QStringLiteral("X"), quadro)
            .alinha(Qt::AlignCenter)
            .mostraSe([marcada](const Relatorio::Ambiente &a) { return marcada(a.registro()); });
        x += largura;
    }
    // the other heads under the heading's line
    for (Relatorio::Item &it : cab.m_itens)
        if (it.m_id.startsWith(QLatin1String("cab_")) && it.m_mm.top() == 0)
            it.m_mm.moveTop(5);
    // nova made this band 6 mm high with its line at 5.5; the second row of heads adds 5 to both.
    // The regular columns have to be there already, since heads added after this call are not
    // moved down.
    cab.altura(11);
    for (Relatorio::Item &it : cab.m_itens)
        if (it.m_id == QLatin1String("lnColunas"))
            it.m_mm.moveTop(10.5);
}

void contagem(Relatorio &r, const QString &id, int quantos)
{
    r.sumario().texto(id, QStringLiteral("Quantidade de alunos: ") + QString::number(quantos), {0, 3, 80, 5}).negrito();
}

} // namespace ListasDoHub
