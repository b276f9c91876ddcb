/*
 * Settles the conflicts of a save one by one, asking about each and updating the grid's marks by
 * the answer.
 */
#include "NotasDeOutroUsuario.h"

#include "Mensagens.h"
#include "ModeloMarcas.h"

#include <QAbstractItemView>

void PerguntaNotasDeOutros(ModeloMarcas &modelo, QAbstractItemView *grade, const QList<int> &linhas,
                           const QList<DadosLancamento::ConflitoEntrada> &conflitos, QWidget *janela)
{
    for (const DadosLancamento::ConflitoEntrada &c : conflitos) {
        // An index outside 'linhas' gives -1, and that conflict is skipped.
        const int linha = linhas.value(c.indice, -1);
        if (linha < 0)
            continue;
        if (grade)
            grade->scrollTo(modelo.index(linha, 0));
        const bool substitui = Mensagens::pergunta(DadosLancamento::PerguntaNotaAlterada(c.armazenado), janela);
        const QVariant armazenado = ColunasNota::valor(c.armazenado);
        // The + 1 steps over the name, held as value 0.
        modelo.defineLido(linha, c.posicao + 1, armazenado);
        if (!substitui)
            modelo.defineValor(linha, c.posicao + 1, armazenado);
    }
}
