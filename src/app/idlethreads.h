#pragma once

// Ends the threads of Qt's global pool, which idle 30 seconds before they end
// by themselves: Qt's raster engine splits large fills over them (the form's
// frames at its first drawing), and once the start-up is drawn they only hold
// their stacks. A later drawing starts them again.
void EndIdlePooledThreads();
