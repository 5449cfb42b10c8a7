#pragma once

// The depth every machine group stands at, wherever it is made (the ride's start, a bar button, the end of a
// special time). Their feet are on the grass in front of the pavement, so they are drawn (and tapped) before
// what stands or passes behind them: the road's traffic (7.5 to 20), the pavement's pieces and items (6 to
// 7) and the people on it (5). The lever and its plate (2 and 3) stay in front of a grown machine.
inline constexpr float kMachineDepth = 4.5f;
