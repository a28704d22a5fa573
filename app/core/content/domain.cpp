/*
 * Lists the eight domains in declaration order and gives each one its French display label.
 */
#include "domain.h"

QList<Domain> allDomains()
{
    // Same order as the enum declaration, so callers that walk this list see the domains in that
    // order.
    return {Domain::organisationEtPrincipes,     Domain::planComptableEtClasses,
            Domain::fonctionnementDesComptes,    Domain::etatsFinanciersSystemeNormal,
            Domain::systemeMinimalTresorerie,    Domain::operationsSpecifiques,
            Domain::comptesConsolidesEtCombines, Domain::definitionsEtCadreConceptuel};
}

QString domainLabel(Domain domain)
{
    switch (domain) {
    case Domain::organisationEtPrincipes:
        return QStringLiteral("Organisation comptable et principes");
    case Domain::planComptableEtClasses:
        return QStringLiteral("Plan comptable et classes");
    case Domain::fonctionnementDesComptes:
        return QStringLiteral("Fonctionnement des comptes");
    case Domain::etatsFinanciersSystemeNormal:
        return QStringLiteral("États financiers du système normal");
    case Domain::systemeMinimalTresorerie:
        return QStringLiteral("Système minimal de trésorerie");
    case Domain::operationsSpecifiques:
        return QStringLiteral("Opérations spécifiques");
    case Domain::comptesConsolidesEtCombines:
        return QStringLiteral("Comptes consolidés et combinés");
    case Domain::definitionsEtCadreConceptuel:
        return QStringLiteral("Définitions et cadre conceptuel");
    }
    // Not reached for any named enumerator. Only a value cast from an integer outside the enum
    // gets here, and it gets an empty label.
    return {};
}
