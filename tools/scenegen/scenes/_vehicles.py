"""Which prefab each vehicle index is, in every driving scene (the showroom's order)."""

NAMES = ["city_bus", "coach", "double_decker", "minibus", "school_bus", "articulated_bus",
         "offroad_truck"]
ROUTE_PREFABS = ["bus_route"] * 7
OFFROAD_PREFABS = ["bus_offroad"] * 7
