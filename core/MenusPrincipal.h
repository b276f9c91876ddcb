#pragma once
#include <initializer_list>
#include <span>

// The tables of the main window: its top menus, the entries under them with what each opens,
// and the toolbar. An entry opens window classes (RegistroJanelas) and runs "#routines", in
// the order written; the main window builds its menus and toolbar from these tables alone.
namespace MenusPrincipal {

struct Entrada
{
    const char *menu;                          // top menu, by caption
    std::initializer_list<const char *> caminho; // captions under it, the entry's last
    const char *abre;                          // window classes and "#routines"; empty: nothing
    bool mostra;                               // false: exists but is never shown
    const char *nome = nullptr;                // object name; empty: made from the caption
};

struct Botao
{
    const char *texto; // caption, also its accessible name
    const char *abre;  // as an entry's; "#Encerrar" asks the quit question
    const char *nome;  // object name
    const char *legenda = nullptr; // text shown on the button, when not the caption
};

// Top menus, left to right (captions as shown, trailing blanks included).
std::span<const char *const> menus();
// Top menus whose title runs the login switch first.
std::span<const char *const> menusComLogin();
std::span<const Entrada> entradas();
std::span<const Botao> botoes();

// Opened by the Ctrl key in the main window: the quick student search.
inline constexpr const char *kConsultaAlunos = "Tf_consultaaluno";
// Opened by a double click on the notice board, with the notice's key as parameter.
inline constexpr const char *kMostraMensagem = "TF_MostraMensagem";

} // namespace MenusPrincipal
