// The graph control as screen readers see it: a chart named by its title, with one child
// for each point, named by what the graph shows of it.
#pragma once

namespace kelvora {

// Makes GraphControl's interface the one Qt hands out (the module does when it is loaded).
void InstallGraphAccessible();

}  // namespace kelvora
